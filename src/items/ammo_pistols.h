#pragma once
#include "items/SpeedBoostItem.h"

// Ammunition: the reserve of its type; used from the backpack it gives a speed boost.
class ammo_pistols : public SpeedBoostItem {};
