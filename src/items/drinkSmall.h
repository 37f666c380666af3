#pragma once
#include "items/SpeedBoostItem.h"

// A drink: a speed boost when used from the backpack.
class drinkSmall : public SpeedBoostItem {};
