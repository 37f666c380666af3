#pragma once
// The started components whose type overrides one frame hook, in scene order,
// so that a frame phase visits those alone instead of every component.
#include <vector>

#include "platform/core/Component.h"

namespace bh {

class HookedComponents {
 public:
  // Both in scene order (ComponentIndex::Before); c must be indexed.
  void Add(Component* c);
  void Remove(Component* c);
  void Clear() { items_.clear(); }

  std::size_t size() const { return items_.size(); }
  Component* operator[](std::size_t i) const { return items_[i]; }

 private:
  std::vector<Component*> items_;
};

}  // namespace bh
