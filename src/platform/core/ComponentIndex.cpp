/*
 * Answers lookups by type without scanning the scene. Add files each component in a bucket for its
 * exact type, kept in scene order. A query for T remembers which buckets match, so later lookups
 * test only buckets they have not settled yet, and Gather merges the live components of the
 * matches.
 */
#include "platform/core/ComponentIndex.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace bh {

ComponentIndex::ComponentIndex() = default;
ComponentIndex::~ComponentIndex() = default;

bool ComponentIndex::Before(const Component* a, const Component* b) {
  // The add number is unique, so two components never tie and binary search finds the exact one.
  if (a->indexObjectOrder_ != b->indexObjectOrder_) return a->indexObjectOrder_ < b->indexObjectOrder_;
  return a->indexAddOrder_ < b->indexAddOrder_;
}

bool ComponentIndex::Live(const Component* c, bool includeInactive) {
  const GameObject* g = c->gameObject();
  return !c->IsDestroying() && !g->IsDestroying() && (includeInactive || g->activeInHierarchy());
}

void ComponentIndex::Add(Component* c, uint64_t objectOrder) {
  const std::type_index type(typeid(*c));
  auto it = byType_.find(type);
  Bucket* b;
  if (it != byType_.end()) {
    b = it->second;
  } else {
    buckets_.push_back(std::make_unique<Bucket>());
    // Buckets are held by pointer and never removed, so these addresses stay valid as the list
    // grows.
    b = buckets_.back().get();
    byType_.emplace(type, b);
  }
  c->indexBucket_ = b;
  c->indexObjectOrder_ = objectOrder;
  c->indexAddOrder_ = ++addCounter_;
  auto& v = b->items;
  // Usually the newest object: appending keeps the order.
  if (v.empty() || Before(v.back(), c)) v.push_back(c);
  else v.insert(std::upper_bound(v.begin(), v.end(), c, Before), c);
}

void ComponentIndex::Remove(Component* c) {
  // Uses the stored bucket because typeid no longer gives the full type once destruction has
  // reached the base class.
  auto* b = static_cast<Bucket*>(c->indexBucket_);
  if (!b) return;
  c->indexBucket_ = nullptr;
  auto& v = b->items;
  // Relies on the order numbers staying unchanged while the component is indexed.
  auto it = std::lower_bound(v.begin(), v.end(), c, Before);
  if (it != v.end() && *it == c) v.erase(it);
}

const std::vector<ComponentIndex::Bucket*>& ComponentIndex::Matching(const std::type_index& type,
                                                                     bool (*matches)(Component*)) {
  Query& q = queries_[type];
  q.matches = matches;
  for (; q.seen < buckets_.size(); ++q.seen) q.unresolved.push_back(buckets_[q.seen].get());
  if (!q.unresolved.empty()) {
    std::erase_if(q.unresolved, [&q](Bucket* b) {
      // Matching needs an instance to cast, so an empty bucket waits for a later query.
      if (b->items.empty()) return false;
      // One item decides for the whole bucket, since its items share one exact type.
      if (q.matches(b->items.front())) q.hits.push_back(b);
      return true;
    });
  }
  return q.hits;
}

void ComponentIndex::Gather(const std::vector<Bucket*>& hits, bool includeInactive, bool firstOnly,
                            std::vector<Component*>& out) {
  for (Bucket* b : hits) {
    for (Component* c : b->items) {
      if (!Live(c, includeInactive)) continue;
      out.push_back(c);
      if (firstOnly) break;  // the first of each type; the earliest of them is picked below
    }
  }
  // A single bucket is already sorted. With firstOnly, candidates (5,9) and (2,3) from two buckets
  // sort to leave (2,3).
  if (hits.size() > 1) std::sort(out.begin(), out.end(), Before);
  if (firstOnly && out.size() > 1) out.resize(1);
}

}  // namespace bh
