#pragma once
#include "platform/core/Component.h"

// Base of the timers that sit on an overlay and lift it.
class OverlayTimer : public bh::Component {
 public:
  float _TimeLeft = 0;

 protected:
  // Frame time of this frame; counts down `_TimeLeft`.
  float Tick();
  // Hides the overlay at once and removes it at the end of the frame.
  void Lift();
  bool lifted() const { return lifted_; }

 private:
  bool lifted_ = false;
};
