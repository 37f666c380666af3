/*
 * Registers deagle as a WeaponItem, adding no field to it.
 */
#include "items/deagle.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(deagle) { r.Inherit<WeaponItem>(); }
