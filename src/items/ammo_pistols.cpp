/*
 * Registers ammo_pistols, whose backpack use is inherited whole from SpeedBoostItem.
 */
#include "items/ammo_pistols.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(ammo_pistols) { r.Inherit<SpeedBoostItem>(); }
