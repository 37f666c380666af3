#pragma once
#include "platform/core/Component.h"

// Keeps its object (tagged "BotEnemy") on the player, so the hiding thieves
// of the monster mode hide from the player.
class MonsterScent : public bh::Component {
 public:
  void LateUpdate() override;
};
