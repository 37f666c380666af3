/*
 * Registers the component with no fields, as it holds no data.
 */
#include "flow/HideWebgl.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(HideWebgl) {}
