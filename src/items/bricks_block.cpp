/*
 * Registers bricks_block through Objects and binds the content name "bricks" to _stages.
 */
#include "items/bricks_block.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(bricks_block) {
  r.Inherit<Objects>().Field("bricks", &bricks_block::_stages);
}
