/*
 * Registers bread as a Collectable with no field of its own.
 */
#include "items/bread.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(bread) { r.Inherit<Collectable>(); }
