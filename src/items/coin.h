#pragma once
#include "items/Objects.h"

// A coin in the world: its _Count in coins, paid when triggered.
class coin : public Objects {
 public:
  void _Action() override;
};
