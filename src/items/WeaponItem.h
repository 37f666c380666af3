#pragma once
#include "items/Collectable.h"

// Used from the backpack: goes into the hand as the weapon, with the shooting
// panel refilled from its reserve; not consumed.
class WeaponItem : public Collectable {
 public:
  int32_t _ActionInBackpack() override;
};
