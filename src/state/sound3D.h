#pragma once
#include "platform/core/Component.h"

// A spawned sound: silent and gone at once when it starts too far from the
// player, otherwise removed after _TimerLeft seconds.
class sound3D : public bh::Component {
 public:
  static constexpr float kHearingDistance = 15;
  float _TimerLeft = 5;

  void Start() override;

 private:
  void Remove();
};
