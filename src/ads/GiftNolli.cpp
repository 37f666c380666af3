/*
 * Pays out a granted video reward: number 1 adds the coins and shows a message, and other numbers
 * pay nothing.
 */
#include "ads/GiftNolli.h"
#include "platform/core/SharedState.h"

#include "ads/ADSNolli.h"
#include "ads/RewardTexts.h"
#include "platform/core/ComponentRegistry.h"
#include "state/EventManager.h"
#include "state/StaticS.h"

BH_SHARED_STATE(GiftNolli) {
  r.Field(GiftNolli::instance);
}

BH_COMPONENT(GiftNolli) {}

void GiftNolli::Start() { instance = this; }

void GiftNolli::_GetReward() {
  if (ADSNolli::RewardNumber != 1) return;
  StaticS::_AddMoney(RewardTexts::kCoinReward);
  StaticS::_Message(RewardTexts::CoinReward(), kMessageSeconds, kCoinIcon);
  // Sent after the money is added, so listeners that read the balance see the new amount.
  EventManager::TriggerEvent("changeMoney");
}
