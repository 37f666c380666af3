/*
 * Counts the time the loading cover has been up and lifts it on timeout or once an ad reports in.
 */
#include "ads/DestroyAD.h"

#include "ads/ADSNolli.h"
#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(DestroyAD) {
  r.Inherit<OverlayTimer>().Field("_TimerLeft2", &DestroyAD::_TimerLeft2);
}

void DestroyAD::Update() {
  _TimerLeft2 += Tick();
  if (_TimeLeft <= 0) {
    Lift();
    return;
  }
  if (_TimerLeft2 > 1 && ADSNolli::_LoadingDestroy) {
    // Uses up the signal, so it cannot lift the next cover as well.
    ADSNolli::_LoadingDestroy = false;
    Lift();
  }
}
