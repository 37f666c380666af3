/*
 * Registers box through Objects and exposes no stages for it.
 */
#include "items/box.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(box) {
  r.Inherit<Objects>();
}
