#pragma once
#include "platform/core/GameObject.h"
#include "player/Weapons.h"

// The weapon in the player's hand: its stats plus the magazine and the model.
class valueWeapon : public Weapons {
 public:
  int32_t _magazinCountCurrent = 0;
  bh::Ref<bh::GameObject> _weapon;        // model instance in the hand; empty when none
  bh::Ref<bh::Component> _weaponCanvas;   // the shooting panel while one exists
};
