#pragma once
#include "items/Collectable.h"

// Used from the backpack: a speed boost of 2 for 10 seconds, one unit a use;
// refused while a boost runs.
class SpeedBoostItem : public Collectable {
 public:
  static constexpr float kBoost = 2.0f;
  static constexpr float kSeconds = 10.0f;
  static constexpr int kTextInUse = 22;

  int32_t _ActionInBackpack() override;
};
