#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"

// Stats of a weapon template; copied into the player's valueWeapon on equip.
class Weapons : public bh::Component {
 public:
  int32_t _magazinCount = 0;
  float _speedShoot = 0;
  float _timeReload = 0;
  std::string _typeAmmo;
  int32_t _Damage = 1;

  // Copies the five stats of another weapon record.
  void CopyStatsFrom(const Weapons& other);
};
