#pragma once
#include "platform/core/Component.h"

// Carries its object steadily along the world z axis (the train).
class Poezd : public bh::Component {
 public:
  static constexpr float kSpeed = 6;
  void Update() override;
};
