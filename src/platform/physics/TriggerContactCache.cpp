/*
 * Remembers per trigger which colliders it was tested against, at which pose stamps and with what
 * answer. A pass runs BeginPass, then Known for each collider met, Touch after a fresh test that
 * finds contact, and EndPass to drop the pairs not met. passPairs_ points into pairs_, whose
 * values keep their address as the map grows.
 */
#include "platform/physics/TriggerContactCache.h"

#include <algorithm>

#include "platform/physics/ColliderBody.h"

namespace bh {

void TriggerContactCache::BeginPass(const btCollisionObject* trigger) {
  passTrigger_ = trigger;
  passPairs_ = nullptr;  // made by the first pair that needs it
  if (auto it = pairs_.find(trigger); it != pairs_.end()) passPairs_ = &it->second;
  passStamp_ = PoseStampOf(trigger);
}

TriggerContactCache::Pairs* TriggerContactCache::PairsOf(const btCollisionObject* trigger) {
  if (trigger == passTrigger_ && passPairs_) return passPairs_;
  auto it = pairs_.find(trigger);
  return it == pairs_.end() ? nullptr : &it->second;
}

// Searches in a ring from the last match: with 4 pairs and next 2, the order is 2, 3, 0, 1. An
// empty list never reaches the modulo.
TriggerContactCache::Pair* TriggerContactCache::Find(Pairs& ps, const btCollisionObject* other) {
  const std::size_t n = ps.list.size();
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = (ps.next + k) % n;
    if (ps.list[i].other == other) {
      ps.next = i + 1;
      return &ps.list[i];
    }
  }
  return nullptr;
}

const bool* TriggerContactCache::Known(const btCollisionObject* trigger, const btCollisionObject* other) {
  const bool inPass = trigger == passTrigger_;
  const uint64_t t = inPass ? passStamp_ : PoseStampOf(trigger);
  const uint64_t o = PoseStampOf(other);
  Pairs* found = PairsOf(trigger);
  if (!found) found = &pairs_[trigger];
  if (inPass) passPairs_ = found;
  Pairs& ps = *found;
  Pair* p = Find(ps, other);
  // A zero stamp forces a fresh test even if both sides are zero.
  if (p && t && o && p->triggerStamp == t && p->otherStamp == o) {
    p->met = true;
    return &p->inside;
  }
  // Growing the list can move its pairs, so an answer returned earlier must be read before the
  // next call.
  if (!p) p = &ps.list.emplace_back();
  *p = Pair{other, t, o, false, true};
  return nullptr;
}

void TriggerContactCache::Touch(const btCollisionObject* trigger, const btCollisionObject* other) {
  if (Pairs* ps = PairsOf(trigger))
    if (Pair* p = Find(*ps, other)) p->inside = true;
}

void TriggerContactCache::EndPass(const btCollisionObject* trigger) {
  Pairs* ps = trigger == passTrigger_ ? passPairs_ : PairsOf(trigger);
  passTrigger_ = nullptr;
  passPairs_ = nullptr;
  if (!ps) return;
  // A pair that parts and meets again therefore starts with a fresh test.
  std::erase_if(ps->list, [](const Pair& p) { return !p.met; });
  for (Pair& p : ps->list) p.met = false;
  ps->next = 0;
  if (ps->list.empty()) pairs_.erase(trigger);
}

// Removes the object both as trigger and as other, so a later body at the same address cannot
// inherit its answers.
void TriggerContactCache::Forget(const btCollisionObject* o) {
  if (o == passTrigger_) {
    passTrigger_ = nullptr;
    passPairs_ = nullptr;
  }
  pairs_.erase(o);
  for (auto& [trigger, ps] : pairs_) {
    std::erase_if(ps.list, [o](const Pair& p) { return p.other == o; });
    ps.next = 0;
  }
}

}  // namespace bh
