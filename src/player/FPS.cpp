#include "player/FPS.h"

#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

BH_COMPONENT(FPS) { r.Field("fpsText", &FPS::fpsText); }

void FPS::Awake() {
  // The engine takes no frame-rate request (the window keeps its vsync), so the probe only counts.
}

void FPS::Count(int32_t& cols, float& time, int32_t& out, float dt) {
  cols += 1;
  time += dt;
  if (time > 1) {
    out = cols;
    cols = 0;
    time = 0;
  }
}

void FPS::Update() {
  Count(_UpdatesCols, _TimeUpd, _Updates, engine().time().deltaTime);
  if (bh::Text* t = fpsText.Get())
    t->text = "Updates: " + std::to_string(_Updates) + " | FixedUpdates: " + std::to_string(_FixUpdates);
}

void FPS::FixedUpdate() {
  Count(_FixUpdatesCols, _FixTimeUpd, _FixUpdates, engine().time().fixedDeltaTime);
}
