/*
 * Counts down each frame and lifts the notice when its time is up.
 */
#include "ads/DestroyADsimple.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(DestroyADsimple) {
  r.Inherit<OverlayTimer>();
}

void DestroyADsimple::Update() {
  Tick();
  if (_TimeLeft <= 0) Lift();
}
