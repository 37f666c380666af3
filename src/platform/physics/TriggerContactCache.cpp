#include "platform/physics/TriggerContactCache.h"

#include <algorithm>

namespace bh {

bool TriggerContactCache::Pose::operator==(const Pose& o) const {
  return shape == o.shape && transform == o.transform && aabbMin == o.aabbMin && aabbMax == o.aabbMax;
}

bool TriggerContactCache::Pose::Same(const btCollisionObject* o) const {
  if (shape != o->getCollisionShape() || !(transform == o->getWorldTransform())) return false;
  const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
  if (!proxy) return aabbMin == btVector3(0, 0, 0) && aabbMax == btVector3(0, 0, 0);
  return aabbMin == proxy->m_aabbMin && aabbMax == proxy->m_aabbMax;
}

void TriggerContactCache::BeginPass(const btCollisionObject* trigger) {
  passTrigger_ = trigger;
  passPose_ = PoseOf(trigger);
}

// The broadphase box covers a shape's size and scale, so it changes with them.
TriggerContactCache::Pose TriggerContactCache::PoseOf(const btCollisionObject* o) {
  Pose p;
  p.transform = o->getWorldTransform();
  p.shape = o->getCollisionShape();
  if (const btBroadphaseProxy* proxy = o->getBroadphaseHandle()) {
    p.aabbMin = proxy->m_aabbMin;
    p.aabbMax = proxy->m_aabbMax;
  } else {
    p.aabbMin = p.aabbMax = btVector3(0, 0, 0);
  }
  return p;
}

TriggerContactCache::Pair* TriggerContactCache::Find(const btCollisionObject* trigger,
                                                     const btCollisionObject* other) {
  auto it = pairs_.find(trigger);
  if (it == pairs_.end()) return nullptr;
  Pairs& ps = it->second;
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
  const Pose t = trigger == passTrigger_ ? passPose_ : PoseOf(trigger);
  Pair* p = Find(trigger, other);
  if (p && p->trigger == t && p->pose.Same(other)) {
    p->met = true;
    return &p->inside;
  }
  const Pose o = PoseOf(other);
  if (!p) p = &pairs_[trigger].list.emplace_back(Pair{other, t, o});
  *p = Pair{other, t, o, false, true};
  return nullptr;
}

void TriggerContactCache::Touch(const btCollisionObject* trigger, const btCollisionObject* other) {
  if (Pair* p = Find(trigger, other)) p->inside = true;
}

void TriggerContactCache::EndPass(const btCollisionObject* trigger) {
  passTrigger_ = nullptr;
  auto it = pairs_.find(trigger);
  if (it == pairs_.end()) return;
  std::erase_if(it->second.list, [](const Pair& p) { return !p.met; });
  for (Pair& p : it->second.list) p.met = false;
  it->second.next = 0;
  if (it->second.list.empty()) pairs_.erase(it);
}

void TriggerContactCache::Forget(const btCollisionObject* o) {
  if (o == passTrigger_) passTrigger_ = nullptr;
  pairs_.erase(o);
  for (auto& [trigger, ps] : pairs_) {
    std::erase_if(ps.list, [o](const Pair& p) { return p.other == o; });
    ps.next = 0;
  }
}

}  // namespace bh
