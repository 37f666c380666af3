/*
 * Registers mushroom on the base Collectable, with no field added.
 */
#include "items/mushroom.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(mushroom) { r.Inherit<Collectable>(); }
