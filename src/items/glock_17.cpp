/*
 * Registers glock_17 on the base WeaponItem, with no field added.
 */
#include "items/glock_17.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(glock_17) { r.Inherit<WeaponItem>(); }
