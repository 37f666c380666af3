#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bh {
class Image;
}
class ItemBackPack;
class Objects;

// The backpack window: lists the held items, shows the selected one and
// offers its use when the item allows it.
class BackPack : public bh::Component {
 public:
  bh::Ref<bh::GameObject> _Content;
  bh::Ref<bh::Image> _ImageSelect;
  bh::Ref<bh::GameObject> _ButtonSelect;
  bh::Ref<Objects> _SelectObject;
  bh::Ref<ItemBackPack> _SelectItemBackPack;

  void Start() override;
  void Update() override;
  void _ShowBackPack();
  void _SelectUse();
  void _Close();
  // The entry's part of a click: selection, picture and use button.
  void Select(ItemBackPack* entry);

 private:
  void AddEntry(const std::string& key, int32_t count);
};
