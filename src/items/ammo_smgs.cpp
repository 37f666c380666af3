/*
 * Registers ammo_smgs with what SpeedBoostItem registers and nothing more.
 */
#include "items/ammo_smgs.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(ammo_smgs) { r.Inherit<SpeedBoostItem>(); }
