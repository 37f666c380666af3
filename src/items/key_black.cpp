/*
 * Registers key_black on the base ToolItem, with no field added.
 */
#include "items/key_black.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(key_black) { r.Inherit<ToolItem>(); }
