#include "player/CanvasBlood.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

BH_COMPONENT(CanvasBlood) {
  r.Field("_imageBlood", &CanvasBlood::_imageBlood).Field("_timerLeft", &CanvasBlood::_timerLeft);
}

void CanvasBlood::Start() { DestroyAfter(_timerLeft); }

void CanvasBlood::Update() {
  const float dt = engine().time().deltaTime;
  // A slight sag, taken from the overlay's own place each frame (it does not add up).
  if (bh::GameObject* img = _imageBlood.Get())
    img->transform()->SetPosition(transform()->position() - bh::vec3(0, dt, 0));
}
