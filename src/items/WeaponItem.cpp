/*
 * Takes the weapon in hand, then builds its shooting panel; the count stays.
 */
#include "items/WeaponItem.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(WeaponItem) { r.Inherit<Collectable>(); }

int32_t WeaponItem::_ActionInBackpack() {
  _SetWeapon();
  _createShootCanvas();
  return _GetCountInBackPack();
}
