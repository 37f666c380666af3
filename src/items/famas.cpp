/*
 * Registers famas as a WeaponItem without fields of its own.
 */
#include "items/famas.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(famas) { r.Inherit<WeaponItem>(); }
