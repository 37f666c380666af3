/*
 * Registers key_blue, which goes into the hand as ToolItem does.
 */
#include "items/key_blue.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(key_blue) { r.Inherit<ToolItem>(); }
