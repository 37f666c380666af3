/*
 * Registers a marker that carries no data and runs no code.
 */
#include "characters/ClassPoints1.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(ClassPoints1) {}
