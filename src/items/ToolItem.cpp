/*
 * Puts the item in hand with _SetTool and returns the count.
 */
#include "items/ToolItem.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(ToolItem) { r.Inherit<Collectable>(); }

int32_t ToolItem::_ActionInBackpack() {
  _SetTool();
  return _GetCountInBackPack();
}
