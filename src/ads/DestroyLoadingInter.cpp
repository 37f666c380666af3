/*
 * Asks the current ad manager each frame whether an interstitial is loaded, and lifts the wait
 * screen when one is. With no live manager, only the timeout lifts it.
 */
#include "ads/DestroyLoadingInter.h"

#include "ads/ADSNolli.h"
#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(DestroyLoadingInter) {
  r.Inherit<OverlayTimer>().Field("_TimeLife", &DestroyLoadingInter::_TimeLife);
}

void DestroyLoadingInter::Update() {
  _TimeLife += Tick();
  if (_TimeLeft <= 0) {
    Lift();
    return;
  }
  ADSNolli* ads = ADSNolli::instance.Get();
  if (ads && ads->_GetStateInterstitial() && _TimeLife >= 1) Lift();
}
