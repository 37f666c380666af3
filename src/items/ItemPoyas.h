#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bh {
class Image;
class Text;
}

// A belt entry: the item's icon and its count.
class ItemPoyas : public bh::Component {
 public:
  bh::Ref<bh::Image> _Image;
  bh::Ref<bh::Text> _Text;
};
