#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bh {
class Image;
class Text;
}
class BackPack;
class Objects;

// An entry of the backpack window: icon, count and the item's data record.
class ItemBackPack : public bh::Component {
 public:
  bh::Ref<bh::Text> _Count;
  bh::Ref<bh::Image> _Ico;
  bh::Ref<Objects> _Object;
  bh::Ref<BackPack> _BackPack;

  void _Click(bh::GameObject* _GameObject);
  // The button's call: the entry clicks itself.
  void ClickSelf() { _Click(gameObject()); }
};
