/*
 * Registers mp5 with what WeaponItem registers and nothing more.
 */
#include "items/mp5.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(mp5) { r.Inherit<WeaponItem>(); }
