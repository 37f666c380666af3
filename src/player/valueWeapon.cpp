#include "player/valueWeapon.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(valueWeapon) {
  r.Base("Weapons");
  r.Field("_magazinCountCurrent", &valueWeapon::_magazinCountCurrent);
}
