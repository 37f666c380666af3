/*
 * Gives the overlay timers their shared countdown and a removal that takes effect once, however
 * often a subclass asks for it.
 */
#include "ads/OverlayTimer.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

BH_COMPONENT(OverlayTimer) { r.Field("_TimeLeft", &OverlayTimer::_TimeLeft); }

float OverlayTimer::Tick() {
  float dt = engine().time().deltaTime;
  _TimeLeft -= dt;
  return dt;
}

void OverlayTimer::Lift() {
  // A subclass may call again in a later Update before the object is gone.
  if (lifted_) return;
  lifted_ = true;
  bh::GameObject* g = gameObject();
  bh::Remove(g);
}
