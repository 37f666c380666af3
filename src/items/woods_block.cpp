/*
 * Registers woods_block through Objects and binds the content name "woods" to _stages.
 */
#include "items/woods_block.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(woods_block) {
  r.Inherit<Objects>().Field("woods", &woods_block::_stages);
}
