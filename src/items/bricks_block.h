#pragma once
#include "items/BreakableBlock.h"

// A brick block: broken with the hammer in two visible stages.
class bricks_block : public BreakableBlock {
 public:
  bricks_block() : BreakableBlock("hammer", 33, 100) {}
};
