/*
 * Registers key_orange with what ToolItem registers and nothing more.
 */
#include "items/key_orange.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(key_orange) { r.Inherit<ToolItem>(); }
