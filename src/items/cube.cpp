/*
 * Registers cube, which takes its whole behaviour from Collectable.
 */
#include "items/cube.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(cube) { r.Inherit<Collectable>(); }
