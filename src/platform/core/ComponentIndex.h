#pragma once
// Live components grouped by their exact type, in scene order, so that a
// lookup by type reads only the components that can match.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"

namespace bh {

class ComponentIndex {
 public:
  ComponentIndex();
  ~ComponentIndex();
  // `objectOrder` is the owner's place in the engine's object list (creation order).
  void Add(Component* c, uint64_t objectOrder);
  void Remove(Component* c);

  // Components that are a T, on objects that are not going (and active unless
  // includeInactive), in the order a scan of every object's components finds them.
  template <class T> void Collect(std::vector<T*>& out, bool includeInactive, bool firstOnly);

  // Scene order of two indexed components: a scan of every object's components meets a first.
  static bool Before(const Component* a, const Component* b);

 private:
  struct Bucket {
    std::vector<Component*> items;  // sorted by (objectOrder, addOrder)
  };
  struct Query {
    bool (*matches)(Component*) = nullptr;
    std::size_t seen = 0;             // buckets_ looked at so far
    std::vector<Bucket*> hits;        // buckets whose type is a T
    std::vector<Bucket*> unresolved;  // empty when first seen: no instance to test
  };
  static bool Live(const Component* c, bool includeInactive);
  // The buckets whose exact type is a T (Query::matches).
  const std::vector<Bucket*>& Matching(const std::type_index& type, bool (*matches)(Component*));
  // Live components of the matching buckets, merged into scene order.
  void Gather(const std::vector<Bucket*>& hits, bool includeInactive, bool firstOnly, std::vector<Component*>& out);

  std::unordered_map<std::type_index, Bucket*> byType_;
  std::vector<std::unique_ptr<Bucket>> buckets_;
  std::unordered_map<std::type_index, Query> queries_;
  std::vector<Component*> scratch_;
  uint64_t addCounter_ = 0;
};

template <class T> void ComponentIndex::Collect(std::vector<T*>& out, bool includeInactive, bool firstOnly) {
  const auto& hits = Matching(typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
  scratch_.clear();
  Gather(hits, includeInactive, firstOnly, scratch_);
  out.reserve(out.size() + scratch_.size());
  for (Component* c : scratch_) {
    if constexpr (std::is_base_of_v<Component, T>) out.push_back(static_cast<T*>(c));
    else out.push_back(dynamic_cast<T*>(c));
  }
}

}  // namespace bh
