#include "state/DestroyObject.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

BH_COMPONENT(DestroyObject) { r.Field("_TimeLeft", &DestroyObject::_TimeLeft); }

void DestroyObject::Update() {
  bh::Engine& e = engine();
  _TimeLeft -= e.time().deltaTime;
  if (_TimeLeft > 0) return;
  gameObject()->SetActive(false);
  e.Destroy(gameObject());
}
