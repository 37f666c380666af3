/*
 * Registers CanvasMain without fields, since it carries no data.
 */
#include "messages/CanvasMain.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(CanvasMain) {}
