/*
 * Registers ammo_shotguns as a SpeedBoostItem without fields of its own.
 */
#include "items/ammo_shotguns.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(ammo_shotguns) { r.Inherit<SpeedBoostItem>(); }
