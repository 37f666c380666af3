/*
 * Opens a reward offer when the player enters the trigger. The reward number and description go
 * into ADSNolli's statics first, since the panel's Start reads the description and GiftNolli later
 * pays by the number.
 */
#include "ads/ChestADmoney.h"

#include "ads/ADSNolli.h"
#include "ads/CanvasReward.h"
#include "ads/RewardTexts.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

BH_COMPONENT(ChestADmoney) { r.Field("_messageReward", &ChestADmoney::_messageReward); }

void ChestADmoney::OnTriggerEnter(bh::Collider& other) {
  if (!other.gameObject()->CompareTag("Player")) return;
  ADSNolli::RewardNumber = 1;
  ADSNolli::RewardDesc = RewardTexts::CoinReward();
  // A panel that is still open is reused, so walking in and out does not stack offers.
  CanvasReward* open = _messageReward.Get();
  if (!open || open->gameObject()->IsDestroying()) OpenOffer();
}

void ChestADmoney::OpenOffer() {
  bh::GameObject* panel = engine().Instantiate(kPanelPath);
  CanvasReward* offer = panel ? panel->GetComponentInChildren<CanvasReward>(true) : nullptr;
  if (!offer) {
    bh::Log::Error(std::string("ChestADmoney: no CanvasReward in ") + kPanelPath);
    // A panel without a CanvasReward could not be operated, so it is taken down again.
    if (panel) engine().Destroy(panel);
    return;
  }
  // Tells the panel which chest to remove when the offer is accepted.
  offer->_GameObject = gameObject();
  _messageReward = offer;
}
