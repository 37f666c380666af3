/*
 * Registers sawed_gun as a WeaponItem, adding no field to it.
 */
#include "items/sawed_gun.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(sawed_gun) { r.Inherit<WeaponItem>(); }
