/*
 * Keeps component pointers sorted by one ordering, so Remove can find its entry by binary search.
 */
#include "platform/core/HookedComponents.h"

#include <algorithm>

#include "platform/core/ComponentIndex.h"

namespace bh {

void HookedComponents::Add(Component* c) {
  // Mostly the newest object: appending keeps the order.
  if (items_.empty() || ComponentIndex::Before(items_.back(), c)) items_.push_back(c);
  else items_.insert(std::upper_bound(items_.begin(), items_.end(), c, ComponentIndex::Before), c);
}

void HookedComponents::Remove(Component* c) {
  auto it = std::lower_bound(items_.begin(), items_.end(), c, ComponentIndex::Before);
  // lower_bound may land on a later component, so without the equality test removing an absent one
  // would erase another.
  if (it != items_.end() && *it == c) items_.erase(it);
}

}  // namespace bh
