#pragma once
#include "items/Collectable.h"

// Food that heals one life when used below the maximum.
class sandwich01 : public Collectable {
 public:
  static constexpr int kTextMaxHearts = 23;
  int32_t _ActionInBackpack() override;
};
