#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/SkinData.h"

class SkinsShop;

// One skin in the shop's list: its picture, price, lock and the data it sells.
class PanelSkinItem : public bh::Component {
 public:
  bh::Ref<bh::Image> _Image;
  bh::Ref<bh::Text> _Text;
  bh::Ref<bh::Image> _ImageLock;
  // The check mark on the skin the player wears.
  bh::Ref<bh::Image> _ImageWorn;
  std::string _PrefabMaterialPath;
  std::shared_ptr<bh::Material> _Material;
  bool _ReadyRender = false;
  bh::Ref<SkinsShop> _SkinsShop;
  // Absent when the skin has no (valid) template.
  std::shared_ptr<SkinData> _SkinData;

  // Selects the skin of the entry on `_GameObject` in the owning shop.
  void _Click(bh::GameObject* _GameObject);
  // The entry button's binding: the entry itself.
  void _ClickSelf() { _Click(gameObject()); }

  bool Owned() const { return _SkinData && _SkinData->stateUnlock; }
  // Lock and price shown for a locked skin, hidden for an owned one.
  void ShowOwned();
  void ShowWorn(bool worn);
};
