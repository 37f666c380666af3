#pragma once
#include <vector>

#include "characters/ClassPoints2.h"
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"

// The level loader of the monster mode: the match's list of thieves, coins on
// the map, the counter and attack panels, fog by skin and the opening message.
class LoadZarvoImMonster : public bh::Component {
 public:
  static inline std::vector<bh::Ref<bh::GameObject>> _Bots;
  std::vector<bh::Ref<ClassPoints2>> _Points;

  static constexpr double kStartDelay = 1;
  static constexpr int kCoins = 28;
  static constexpr float kCoinHeight = 1;
  static constexpr float kMessageSeconds = 5;
  static constexpr int kTextStolen = 1;
  static constexpr const char* kCounterPath = "_ImMonsterZarvoFriends/countOfBots";
  static constexpr const char* kAttackPath = "_ImMonsterZarvoFriends/AttackBots";
  static constexpr const char* kCoinPath = "Objects/coin";

  void Start() override;
  bh::Coroutine _StartGameVoid();
  // One coin on a marker not used yet; nothing once they are all used.
  void SetRandomCoins();
  // Closer fog for the skins that see in the dark less well.
  void ApplyFog();
  // Entry 1 of the second text table for 5 s (shared with the game loader).
  static void ShowStolenMessage();
};
