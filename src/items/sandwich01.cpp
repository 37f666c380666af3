/*
 * Adds one life and then lets Objects::_ActionInBackpack finish the use. At the maximum, or with
 * no PlayerUpgrades to ask for it, the text is shown and the count returned.
 */
#include "items/sandwich01.h"

#include "platform/core/ComponentRegistry.h"
#include "player/FPSController.h"
#include "player/PlayerUpgrades.h"
#include "state/EventManager.h"
#include "state/StaticS.h"

BH_COMPONENT(sandwich01) { r.Inherit<Collectable>(); }

int32_t sandwich01::_ActionInBackpack() {
  FPSController* p = StaticS::_FPSController.Get();
  PlayerUpgrades* up = p ? p->_PlayerUpgrades.Get() : nullptr;
  if (up && StaticS::_Lifes < up->_GetMaxLifes()) {
    StaticS::_Lifes += 1;
    // Sent after the addition, so listeners see the new value.
    EventManager::TriggerEvent("changeLifes");
    return Objects::_ActionInBackpack();
  }
  ShowText(kTextMaxHearts);
  return _GetCountInBackPack();
}
