/*
 * Registers hammer as a ToolItem without fields of its own.
 */
#include "items/hammer.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(hammer) { r.Inherit<ToolItem>(); }
