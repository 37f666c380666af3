#pragma once
#include "items/BreakableBlock.h"

// A wooden block: broken with the axe in two visible stages.
class woods_block : public BreakableBlock {
 public:
  woods_block() : BreakableBlock("axe", 32, 100) {}
};
