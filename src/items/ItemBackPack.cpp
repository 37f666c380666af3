/*
 * Passes a click on a backpack entry to the window that owns it, which does the selecting.
 */
#include "items/ItemBackPack.h"

#include "items/BackPack.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/MethodBinding.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

BH_COMPONENT(ItemBackPack) { r.Field("_Count", &ItemBackPack::_Count).Field("_Ico", &ItemBackPack::_Ico); }
// Registered by hand because the name "ItemBackPack._Click" must lead to ClickSelf, which takes no
// argument.
static const bool bh_method_ItemBackPack_Click = [] {
  bh::MethodRegistry::Register<ItemBackPack>("ItemBackPack._Click", &ItemBackPack::ClickSelf);
  return true;
}();

void ItemBackPack::_Click(bh::GameObject*) {
  if (BackPack* w = _BackPack.Get()) w->Select(this);
}
