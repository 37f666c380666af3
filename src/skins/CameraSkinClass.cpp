/*
 * Registers the marker component, which has no fields to fill.
 */
#include "skins/CameraSkinClass.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(CameraSkinClass) {}
