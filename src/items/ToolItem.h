#pragma once
#include "items/Collectable.h"

// Used from the backpack: goes into the hand as the tool; not consumed.
class ToolItem : public Collectable {
 public:
  int32_t _ActionInBackpack() override;
};
