/*
 * Starts a boost on the player's PlayerUpgrades and then lets Objects::_ActionInBackpack finish
 * the use. With no player, or with a boost still running, it returns the current count before
 * reaching that step.
 */
#include "items/SpeedBoostItem.h"

#include "platform/core/ComponentRegistry.h"
#include "player/FPSController.h"
#include "player/PlayerUpgrades.h"
#include "state/StaticS.h"

BH_COMPONENT(SpeedBoostItem) { r.Inherit<Collectable>(); }

int32_t SpeedBoostItem::_ActionInBackpack() {
  FPSController* p = StaticS::_FPSController.Get();
  PlayerUpgrades* up = p ? p->_PlayerUpgrades.Get() : nullptr;
  if (!up) return _GetCountInBackPack();
  if (up->_GetSpeedBoost() > 0) {
    ShowText(kTextInUse);
    return _GetCountInBackPack();
  }
  up->_SetSpeedBoost(kBoost, kSeconds);
  return Objects::_ActionInBackpack();
}
