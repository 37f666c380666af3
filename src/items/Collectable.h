#pragma once
#include "items/Objects.h"

// An item whose world use is the pick-up into the inventory.
class Collectable : public Objects {
 public:
  void _Action() override { _AddToBackPack(); }
};
