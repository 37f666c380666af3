#pragma once
#include "ads/OverlayTimer.h"

// Lifts the reward-not-ready notice after three seconds.
class DestroyADsimple : public OverlayTimer {
 public:
  DestroyADsimple() { _TimeLeft = 3; }
  void Update() override;
};
