/*
 * Links one list entry to its shop: a click hands the entry and its owned state to Select, and the
 * lock, price and check mark are switched to match.
 */
#include "skins/PanelSkinItem.h"

#include "state/ClickSound.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/MethodBinding.h"
#include "skins/SkinsShop.h"

BH_COMPONENT(PanelSkinItem) {
  r.Field("_Image", &PanelSkinItem::_Image)
      .Field("_Text", &PanelSkinItem::_Text)
      .Field("_ImageLock", &PanelSkinItem::_ImageLock)
      .Field("_ImageWorn", &PanelSkinItem::_ImageWorn)
      .Field("_PrefabMaterialPath", &PanelSkinItem::_PrefabMaterialPath);
}
BH_METHOD(PanelSkinItem, _ClickSelf);

void PanelSkinItem::_Click(bh::GameObject* _GameObject) {
  PanelSkinItem* values = _GameObject ? _GameObject->GetComponent<PanelSkinItem>() : nullptr;
  SkinsShop* shop = _SkinsShop.Get();
  // Entries can still be clicked while their shop is closing, so a closed or missing shop ignores
  // them.
  if (!values || !shop || shop->closed()) return;
  shop->Select(*values, Owned());
  ClickSound::Play(*this);
}

void PanelSkinItem::ShowOwned() {
  // An entry without skin data counts as locked.
  const bool owned = Owned();
  if (_ImageLock) _ImageLock->SetEnabled(!owned);
  if (_Text) _Text->SetEnabled(!owned);
}

void PanelSkinItem::ShowWorn(bool worn) {
  if (_ImageWorn) _ImageWorn->SetEnabled(worn);
}
