/*
 * Registers ammo_assaults on the base SpeedBoostItem, with no field added.
 */
#include "items/ammo_assaults.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(ammo_assaults) { r.Inherit<SpeedBoostItem>(); }
