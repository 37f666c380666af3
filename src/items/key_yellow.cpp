/*
 * Registers key_yellow as a ToolItem with no field of its own.
 */
#include "items/key_yellow.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(key_yellow) { r.Inherit<ToolItem>(); }
