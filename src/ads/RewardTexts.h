#pragma once
#include <string>

// The texts of the coin reward, in the current language.
class RewardTexts {
 public:
  static constexpr int kCoinsId = 24;  // "Coins"
  static constexpr int kOfferId = 27;  // "Watch the video to get rewarded!"
  static constexpr int kCoinReward = 30;

  // Main-table text `id`; builds the table first if needed, "" when out of range.
  static std::string Text(int id);
  // "+30 Coins"
  static std::string CoinReward();
  // "Watch the video to get rewarded! " followed by the reward's description.
  static std::string Offer(const std::string& rewardDesc);
};
