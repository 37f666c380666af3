#pragma once
#include "items/WeaponItem.h"

// A firearm; its Weapons record on the template gives its feel.
class sawed_gun : public WeaponItem {};
