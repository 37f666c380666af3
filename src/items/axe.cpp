/*
 * Registers axe as a ToolItem, adding no field to it.
 */
#include "items/axe.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(axe) { r.Inherit<ToolItem>(); }
