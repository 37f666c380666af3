/*
 * Builds the reward texts from the translation table, which is initialised on demand at each
 * lookup. An id outside the table gives an empty string, so the joined texts then keep only their
 * fixed parts.
 */
#include "ads/RewardTexts.h"

#include "text/TranslateTex.h"

std::string RewardTexts::Text(int id) {
  TranslateTex::InitializationRun();
  const auto& table = TranslateTex::_TranslateTex;
  return id >= 0 && static_cast<std::size_t>(id) < table.size() ? table[id] : std::string();
}

std::string RewardTexts::CoinReward() { return "+" + std::to_string(kCoinReward) + " " + Text(kCoinsId); }

std::string RewardTexts::Offer(const std::string& rewardDesc) { return Text(kOfferId) + " " + rewardDesc; }
