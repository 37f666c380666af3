/*
 * Registers the inherited weapon stats plus the current magazine count; the model and panel
 * references are not registered.
 */
#include "player/valueWeapon.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(valueWeapon) {
  r.Inherit<Weapons>();
  r.Field("_magazinCountCurrent", &valueWeapon::_magazinCountCurrent);
}
