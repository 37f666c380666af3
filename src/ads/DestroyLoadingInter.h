#pragma once
#include "ads/OverlayTimer.h"

// Lifts the wait screen once an interstitial is ready (but not before a
// second), at the latest after ten seconds.
class DestroyLoadingInter : public OverlayTimer {
 public:
  float _TimeLife = 0;

  DestroyLoadingInter() { _TimeLeft = 10; }
  void Update() override;
};
