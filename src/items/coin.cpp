#include "items/coin.h"

#include "platform/core/ComponentRegistry.h"
#include "state/EventManager.h"
#include "state/StaticS.h"

BH_COMPONENT(coin) { r.Inherit<Objects>(); }

void coin::_Action() {
  if (!InWorld()) return;  // walked into and clicked in one frame: pays once
  StaticS::_AddMoney(_Count);
  EventManager::TriggerEvent("changeMoney");
  PlayAt("Sounds/Standart/coin", transform()->position());
  bh::Remove(gameObject());
}
