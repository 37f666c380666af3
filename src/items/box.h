#pragma once
#include "items/BreakableBlock.h"

// A wooden box: broken with the axe, no damage stages.
class box : public BreakableBlock {
 public:
  box() : BreakableBlock("axe", 32, 50) {}
};
