#pragma once
#include "platform/core/Component.h"

// Removes its object after _TimeLeft seconds of game time.
class DestroyObject : public bh::Component {
 public:
  float _TimeLeft = 5;

  void Start() override;
};
