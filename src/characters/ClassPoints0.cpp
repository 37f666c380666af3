/*
 * Registers a marker component that has no fields and no behaviour.
 */
#include "characters/ClassPoints0.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(ClassPoints0) {}
