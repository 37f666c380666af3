#include "platform/physics/TriggerTracker.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "platform/core/Engine.h"
#include "platform/physics/ColliderBody.h"

namespace bh {
namespace {

// Non-trigger colliders of other objects touching (not just near) a trigger.
// Pairs that have not moved since their last test keep its answer.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self;
  const GameObject* selfObject;
  TriggerContactCache& cache;
  std::vector<Collider*>& found;

  OverlapCallback(const btCollisionObject* s, const GameObject* so, TriggerContactCache& c, std::vector<Collider*>& f)
      : self(s), selfObject(so), cache(c), found(f) {
    found.clear();
  }

  void Add(Collider* c) const {
    if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    Collider* c = ColliderOf(o);
    if (o == self || !c || c->isTrigger || c->gameObject() == selfObject) return false;
    const bool* known = cache.Known(self, o);
    if (!known) return true;
    if (*known) Add(c);
    return false;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (cp.getDistance() >= 0) return 0;  // touching faces are not inside
    Inside(a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject());
    return 0;
  }
  void Inside(const btCollisionObject* o) const {
    cache.Touch(self, o);
    Add(ColliderOf(o));
  }
};

bool Live(const Ref<Collider>& r) { return r && r->registered(); }

// Room left to Bullet's contact test, whose distances are good to well under this.
constexpr btScalar kClearance = 0.01f;

// A ball or capsule as a segment and a radius, in world space.
bool AsSegment(const btCollisionObject* o, btVector3& p0, btVector3& p1, btScalar& radius) {
  const btCollisionShape* shape = o->getCollisionShape();
  const btTransform& w = o->getWorldTransform();
  if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    p0 = p1 = w.getOrigin();
    radius = static_cast<const btSphereShape*>(shape)->getRadius();
    return true;
  }
  if (shape->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
  const auto* c = static_cast<const btCapsuleShape*>(shape);
  const btVector3 axis = w.getBasis().getColumn(c->getUpAxis()) * c->getHalfHeight();
  p0 = w.getOrigin() - axis;
  p1 = w.getOrigin() + axis;
  radius = c->getRadius();
  return true;
}

enum class Contact { Apart, Inside, Unsure };

// A ball or capsule against a box, where the answer is plain: a plane of the
// box's faces keeps them clearly apart (a body standing just above a floor),
// or, for a capsule running along one of the box's axes, their exact distance
// says so (the tall monster's head in a ceiling). Bullet's box is its core
// rounded by the margin, as its contact test sees it.
Contact QuickContact(const btCollisionObject* a, const btCollisionObject* b) {
  if (a->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) std::swap(a, b);
  if (b->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return Contact::Unsure;
  btVector3 p0, p1;
  btScalar r;
  if (!AsSegment(a, p0, p1, r)) return Contact::Unsure;
  const btTransform& box = b->getWorldTransform();
  const auto* shape = static_cast<const btBoxShape*>(b->getCollisionShape());
  const btVector3 half = shape->getHalfExtentsWithMargin();
  const btVector3 q0 = box.invXform(p0), q1 = box.invXform(p1);
  btScalar lo[3], hi[3];
  for (int i = 0; i < 3; ++i) {
    lo[i] = std::min(q0[i], q1[i]);
    hi[i] = std::max(q0[i], q1[i]);
    if (lo[i] - r > half[i] + kClearance || hi[i] + r < -half[i] - kClearance) return Contact::Apart;
  }
  int across = 0;  // axes the segment extends along
  for (int i = 0; i < 3; ++i) across += hi[i] - lo[i] > btScalar(1e-5);
  if (across > 1) return Contact::Unsure;
  const btScalar margin = shape->getMargin();
  btScalar gap2 = 0;
  for (int i = 0; i < 3; ++i) {
    const btScalar core = half[i] - margin;
    const btScalar gap = std::max({btScalar(0), lo[i] - core, -core - hi[i]});
    gap2 += gap * gap;
  }
  const btScalar distance = std::sqrt(gap2) - (r + margin);
  if (distance < -kClearance) return Contact::Inside;
  if (distance > kClearance) return Contact::Apart;
  return Contact::Unsure;
}

}  // namespace

void TriggerTracker::Update(btCollisionWorld& world, const std::vector<Collider*>& colliders, Engine& engine) {
  triggers_.clear();
  for (Collider* c : colliders) {
    ColliderBody* b = c->body();
    if (!b) continue;
    if (b->object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) b->triggerCandidates.clear();
    if (c->isTrigger) triggers_.push_back(c);
  }
  GatherCandidates(world);
  events_.clear();
  for (Collider* c : triggers_) Diff(*c, Overlaps(world, *c), events_);
  // Hooks may switch objects off, destroy them or even step the world again:
  // everything is re-checked per call, and the list is this call's own.
  const std::vector<Event> events = std::move(events_);
  for (const Event& e : events) Dispatch(e, engine);
}

// Every trigger's partners in the broadphase's pair cache, which the
// broadphase keeps up to date as bodies move, so no trigger walks the tree.
// Each list lives on the trigger's body and was emptied above.
void TriggerTracker::GatherCandidates(btCollisionWorld& world) {
  btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    auto* a = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    if (a->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) CandidatesOf(a).push_back(b);
    if (b->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) CandidatesOf(b).push_back(a);
  }
}

std::vector<btCollisionObject*>& TriggerTracker::CandidatesOf(const btCollisionObject* trigger) {
  return ColliderOf(trigger)->body()->triggerCandidates;
}

// The same candidates as btCollisionWorld::contactTest (the trigger's bounds
// against the others' broadphase boxes), tested the same way.
const std::vector<Collider*>& TriggerTracker::Overlaps(btCollisionWorld& world, Collider& trigger) {
  btCollisionObject* obj = trigger.body()->object.get();
  OverlapCallback cb(obj, trigger.gameObject(), contacts_, found_);
  contacts_.BeginPass(obj);
  // A simulated trigger's broadphase box is a step behind its pose.
  if (trigger.body()->kind == BodyKind::Dynamic) {
    world.contactTest(obj, cb);
  } else {
    btVector3 lo, hi;
    obj->getCollisionShape()->getAabb(obj->getWorldTransform(), lo, hi);
    const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    for (btCollisionObject* o : trigger.body()->triggerCandidates) {
      auto* proxy = static_cast<btDbvtProxy*>(o->getBroadphaseHandle());
      if (!proxy || !Intersect(box, proxy->leaf->volume) || !cb.needsCollision(proxy)) continue;
      switch (QuickContact(obj, o)) {
        case Contact::Apart: break;
        case Contact::Inside: cb.Inside(o); break;
        case Contact::Unsure: world.contactPairTest(obj, o, cb); break;
      }
    }
  }
  contacts_.EndPass(obj);
  return cb.found;
}

void TriggerTracker::Diff(Collider& trigger, const std::vector<Collider*>& found, std::vector<Event>& events) {
  auto& inside = inside_[&trigger];
  // Mostly nothing came or went since the last step.
  if (std::equal(inside.begin(), inside.end(), found.begin(), found.end(),
                 [](const Ref<Collider>& r, Collider* c) { return r.Get() == c; }))
    return;
  // Scratch lists kept from call to call: `next` takes the old list's storage.
  std::vector<Collider*>& now = now_;
  now.assign(found.begin(), found.end());
  std::vector<Ref<Collider>>& next = next_;
  next.clear();
  for (const Ref<Collider>& r : inside) {
    auto it = std::find(now.begin(), now.end(), r.Get());
    if (it != now.end()) {
      next.push_back(r);
      now.erase(it);
    } else if (Live(r)) {
      events.push_back({&trigger, r, false});
    }
  }
  for (Collider* c : now) {
    next.emplace_back(c);
    events.push_back({&trigger, c, true});
  }
  inside.swap(next);
  next.clear();
}

void TriggerTracker::Forget(Collider* c) {
  // The cache is keyed by the body's object, so this has to run while the collider still has its
  // body.
  if (c->body()) contacts_.Forget(c->body()->object.get());
  inside_.erase(c);
  for (auto& [t, list] : inside_)
    list.erase(std::remove_if(list.begin(), list.end(), [c](const Ref<Collider>& r) { return r.Get() == c; }),
               list.end());
}

void TriggerTracker::Dispatch(const Event& e, Engine& engine) {
  if (!Live(e.trigger) || !Live(e.other)) return;
  Notify(*e.trigger, *e.other, e.enter, e, engine);
  // The first side's hooks may have removed either collider.
  if (!Live(e.trigger) || !Live(e.other)) return;
  Notify(*e.other, *e.trigger, e.enter, e, engine);
}

// Calls the hook on every enabled component of target's object, with `other`.
void TriggerTracker::Notify(Collider& target, Collider& other, bool enter, const Event& e, Engine& engine) {
  // Hooks can add or remove components, so the loop walks a copy made of Refs instead of the live
  // list.
  std::vector<Ref<Component>> comps;
  for (auto& c : target.gameObject()->components())
    if (c->enabled() && !c->IsDestroying()) comps.emplace_back(c.get());
  const char* hook = enter ? "OnTriggerEnter" : "OnTriggerExit";
  for (const Ref<Component>& r : comps) {
    if (!Live(e.trigger) || !Live(e.other)) return;
    Component* c = r.Get();
    if (!c || !c->enabled()) continue;
    engine.Guard(c, hook, [&] {
      if (enter) c->OnTriggerEnter(other);
      else c->OnTriggerExit(other);
    });
  }
}

}  // namespace bh
