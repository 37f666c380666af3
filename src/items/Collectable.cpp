/*
 * Registers Collectable with the fields inherited from Objects and adds none.
 */
#include "items/Collectable.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(Collectable) { r.Inherit<Objects>(); }
