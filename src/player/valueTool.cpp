/*
 * Registers the held tool's item key as the field _name.
 */
#include "player/valueTool.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(valueTool) { r.Field("_name", &valueTool::_name); }
