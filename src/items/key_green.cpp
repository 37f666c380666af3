/*
 * Registers key_green as a ToolItem, adding no field to it.
 */
#include "items/key_green.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(key_green) { r.Inherit<ToolItem>(); }
