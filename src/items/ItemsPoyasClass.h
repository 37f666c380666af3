#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class ItemPoyas;

// One entry on the belt: the item key, the entry object and its component.
class ItemsPoyasClass {
 public:
  std::string _NameItem;
  bh::Ref<bh::GameObject> _Element;
  bh::Ref<ItemPoyas> _ElementItemPoyas;
};
