#pragma once
#include "ads/OverlayTimer.h"

// Lifts the ad-loading overlay: early once the ad was reported shown (but not
// before a second has passed), at the latest after four seconds.
class DestroyAD : public OverlayTimer {
 public:
  float _TimerLeft2 = 0;

  DestroyAD() { _TimeLeft = 4; }
  void Update() override;
};
