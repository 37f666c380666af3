/*
 * Registers a marker with nothing to set and nothing to update.
 */
#include "characters/ClassPoints2.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(ClassPoints2) {}
