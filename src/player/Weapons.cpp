/*
 * Registers five weapon stats as named fields and copies the same five between records; a stat
 * added to the class needs a line in both places.
 */
#include "player/Weapons.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(Weapons) {
  r.Field("_magazinCount", &Weapons::_magazinCount)
      .Field("_speedShoot", &Weapons::_speedShoot)
      .Field("_timeReload", &Weapons::_timeReload)
      .Field("_typeAmmo", &Weapons::_typeAmmo)
      .Field("_Damage", &Weapons::_Damage);
}

void Weapons::CopyStatsFrom(const Weapons& other) {
  _magazinCount = other._magazinCount;
  _speedShoot = other._speedShoot;
  _timeReload = other._timeReload;
  _typeAmmo = other._typeAmmo;
  _Damage = other._Damage;
}
