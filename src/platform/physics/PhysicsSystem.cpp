#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/ColliderBody.h"
#include "platform/physics/RayQuery.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TriggerTracker.h"

namespace bh {

namespace {

// Colliders of one object never collide with each other (a simulated body and
// the colliders riding along with it).
struct SameObjectFilter : btOverlapFilterCallback {
  // This callback replaces Bullet's own group and mask test, so that test is repeated here first.
  // Objects without a collider are let through.
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
      return false;
    const Collider* ca = ColliderOf(static_cast<btCollisionObject*>(a->m_clientObject));
    const Collider* cb = ColliderOf(static_cast<btCollisionObject*>(b->m_clientObject));
    return !ca || !cb || ca->gameObject() != cb->gameObject();
  }
};

// The mask has one bit per layer: layer 3 is tested with 1 << 3 = 8.
bool Accepts(const Collider* c, int layerMask, bool queryTriggers) {
  return c && (layerMask & (1 << c->gameObject()->layer())) && (queryTriggers || !c->isTrigger);
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  int mask;
  bool triggers;
  RayCallback(const btVector3& from, const btVector3& to, int m, bool t)
      : ClosestRayResultCallback(from, to), mask(m), triggers(t) {}
  // Replaces Bullet's group and mask filter with the layer mask and the trigger choice.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(ColliderOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
  }
  // Returning the current closest fraction leaves the search as it was, so shapes farther along
  // can still be hit.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // A ray starting inside a shape does not hit that shape.
    if (r.m_hitFraction <= 0) return m_closestHitFraction;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

struct SphereOverlap : btCollisionWorld::ContactResultCallback {
  int mask;
  bool triggers;
  std::vector<Collider*> found;
  SphereOverlap(int m, bool t) : mask(m), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(ColliderOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // Bullet also reports points that are near but still apart; those have a positive distance.
    if (cp.getDistance() > 0) return 0;
    // The collider can be on either side of the pair. The probe has no user pointer, so ColliderOf
    // gives null for it.
    Collider* c = ColliderOf(a->getCollisionObject());
    if (!c) c = ColliderOf(b->getCollisionObject());
    // One collider can yield several contact points, but is listed once.
    if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
};

// What the collider should be in Bullet right now.
BodySpec SpecFor(const Collider& c) {
  BodySpec s;
  s.trigger = c.isTrigger;
  s.shape = c.shapeKey();
  // Comes before the Rigidbody check, so such a collider stays kinematic whatever the Rigidbody
  // says.
  if (c.drivesOwnBody()) {
    s.kind = BodyKind::Kinematic;
    return s;
  }
  Rigidbody* rb = c.gameObject()->GetComponent<Rigidbody>();
  // Without an enabled Rigidbody the spec stays at its default kind, Static.
  if (!rb || !rb->isActiveAndEnabled()) return s;
  // One collider per object is simulated and the others ride along. Mass, drag and the like keep
  // their defaults here, so changing them does not rebuild a kinematic body.
  if (rb->PrimaryCollider() != &c || rb->isKinematic) {
    s.kind = BodyKind::Kinematic;
    return s;
  }
  s.kind = BodyKind::Dynamic;
  s.mass = rb->mass;
  s.useGravity = rb->useGravity;
  s.freezeRotation = rb->freezeRotation;
  s.drag = rb->drag;
  s.angularDrag = rb->angularDrag;
  return s;
}

}  // namespace

// Bullet's pools are 4096 contacts and pair algorithms by default (about 4 MB,
// all touched when made); our levels hold a few hundred, and a full pool
// falls back to ordinary allocation.
static btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}

// Contacts of a trigger are asked for by the trigger pass itself; the
// simulation would only make manifolds for them that nobody reads.
struct SolidDispatcher : btCollisionDispatcher {
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if ((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
    return btCollisionDispatcher::needsCollision(a, b);
  }
};

struct PhysicsWorldParts {
  btDefaultCollisionConfiguration config{SmallPools()};
  SolidDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  SameObjectFilter filter;
  PhysicsWorldParts() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Static bodies only move when their collider is synced, which updates
    // their bounds itself; the step refreshes the bounds of moving ones.
    world.setForceUpdateAllAabbs(false);
  }
};

PhysicsSystem::PhysicsSystem(Engine& engine)
    : engine_(engine), parts_(std::make_unique<PhysicsWorldParts>()), triggers_(std::make_unique<TriggerTracker>()) {}

PhysicsSystem::~PhysicsSystem() {
  for (Collider* c : colliders_) {
    c->body_.reset();
    c->system_ = nullptr;
    c->transform()->Unwatch(c);
  }
}

btDiscreteDynamicsWorld& PhysicsSystem::world() { return parts_->world; }

vec3 PhysicsSystem::gravity() const { return ToGlm(parts_->world.getGravity()); }

void PhysicsSystem::SetGravity(const vec3& g) {
  parts_->world.setGravity(ToBt(g));
  for (Collider* c : colliders_)
    if (c->body_ && c->body_->kind == BodyKind::Dynamic && c->body_->desc.useGravity)
      c->body_->object->setGravity(ToBt(g));
}

void PhysicsSystem::Register(Collider* c) {
  if (c->system_ == this) return;
  c->system_ = this;
  c->registration_ = ++registrations_;
  c->moved_ = false;
  c->transform()->Watch(c);
  colliders_.push_back(c);
  MarkObjectDirty(c->gameObject());
  ++worldChanges_;
}

void PhysicsSystem::Unregister(Collider* c) {
  if (c->system_ != this) return;
  triggers_->Forget(c);  // while its body still exists
  c->body_.reset();
  c->system_ = nullptr;
  c->transform()->Unwatch(c);
  if (c->moved_) moved_.erase(std::find(moved_.begin(), moved_.end(), c));
  c->moved_ = false;
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
  MarkObjectDirty(c->gameObject());
  ++worldChanges_;
}

void PhysicsSystem::Register(Rigidbody* rb) {
  if (std::find(bodies_.begin(), bodies_.end(), rb) == bodies_.end()) bodies_.push_back(rb);
  MarkObjectDirty(rb->gameObject());
}

void PhysicsSystem::Unregister(Rigidbody* rb) {
  auto it = std::find(bodies_.begin(), bodies_.end(), rb);
  if (it == bodies_.end()) return;
  bodies_.erase(it);
  MarkObjectDirty(rb->gameObject());
}

// A body's primary collider and kind depend on all colliders of its object.
void PhysicsSystem::MarkObjectDirty(GameObject* obj) {
  structureDirty_ = true;
  for (Collider* c : colliders_)
    if (c->gameObject() == obj) c->specDirty_ = true;
}

// Whether a shape field was written since: the stored key is a copy, so equal
// bits mean unchanged (a word compare, and a NaN field does not rebuild every sync).
static bool SameShape(const Collider::ShapeKey& a, const Collider::ShapeKey& b) {
  // As three words, inline: this runs for every collider at every step.
  static_assert(sizeof(Collider::ShapeKey) == 3 * sizeof(uint64_t));
  uint64_t x[3], y[3];
  std::memcpy(x, a.data(), sizeof(x));
  std::memcpy(y, b.data(), sizeof(y));
  return ((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2])) == 0;
}

void PhysicsSystem::SyncTransforms() {
  for (Rigidbody* rb : bodies_)
    if (rb->TakeSettingsChanged()) MarkObjectDirty(rb->gameObject());
  if (structureDirty_) SyncAll();
  else if (!moved_.empty()) SyncMoved();
}

void PhysicsSystem::MarkMoved(Collider& c) {
  if (c.moved_) return;
  c.moved_ = true;
  moved_.push_back(&c);
}

// Every collider, also for changes no transform shows (shape fields, isTrigger).
void PhysicsSystem::SyncAll() {
  structureDirty_ = false;
  for (Collider* c : colliders_)
    if (!Unchanged(*c)) Sync(*c);
  moved_.clear();
}

// Whether the body may no longer fit the collider's fields (none yet, a field
// or a Rigidbody changed): Sync then compares the whole description.
bool PhysicsSystem::SpecMayDiffer(const Collider& c, const ColliderBody* b) {
  return !b || c.specDirty_ || b->desc.trigger != c.isTrigger || !SameShape(b->desc.shape, c.shapeKey());
}

// What Sync would leave alone, tested inline: most colliders at most steps.
bool PhysicsSystem::Unchanged(const Collider& c) { return !c.moved_ && !SpecMayDiffer(c, c.body_.get()); }

// In the order of a full sync, so Bullet's tree and pairs change in the same order.
void PhysicsSystem::SyncMoved() {
  std::sort(moved_.begin(), moved_.end(),
            [](const Collider* a, const Collider* b) { return a->registration_ < b->registration_; });
  for (Collider* c : moved_) Sync(*c);
  moved_.clear();
}

void PhysicsSystem::Sync(Collider& c) {
  const bool moved = c.moved_;
  c.moved_ = false;
  ColliderBody* b = c.body_.get();
  if (SpecMayDiffer(c, b)) {
    c.specDirty_ = false;
    if (!b || !(b->desc == SpecFor(c))) {
      ++worldChanges_;
      return Rebuild(c);
    }
  }
  // A transform that did not move keeps the version its body was posed at.
  if (!moved || b->version == c.transform()->version()) return;
  ++worldChanges_;
  if (c.transform()->lossyScale() != b->scale) return Rebuild(c);
  b->PullPose();
}

void PhysicsSystem::Rebuild(Collider& c) {
  // Reset first; otherwise the new body would enter the world while the old one is still in it.
  c.body_.reset();
  c.body_ = std::make_unique<ColliderBody>(c, parts_->world, SpecFor(c), c.transform()->lossyScale());
}

void PhysicsSystem::PushDynamicPoses() {
  for (Collider* c : colliders_)
    if (c->body_ && c->body_->kind == BodyKind::Dynamic) {
      c->body_->PushPose();
      // Counted for each dynamic body in each step, even one at rest.
      ++worldChanges_;
    }
}

void PhysicsSystem::FixedStep(float dt) {
  // Once a step everything, so that field changes without a transform write land too.
  for (Rigidbody* rb : bodies_)
    if (rb->TakeSettingsChanged()) MarkObjectDirty(rb->gameObject());
  SyncAll();
  // maxSubSteps 0: exactly one step of dt, no interpolation.
  parts_->world.stepSimulation(dt, 0);
  ++steps_;
  // Runs before the trigger update, so handlers see the transforms where this step left them.
  PushDynamicPoses();
  triggers_->Update(parts_->world, colliders_, engine_);
}

bool PhysicsSystem::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask, bool queryTriggers) {
  const float len = glm::length(ray.direction);
  // Written as a negation so that a NaN distance is refused too. On any false return hit is left
  // untouched.
  if (len < 1e-8f || !(maxDistance > 0)) return false;
  // "Unlimited" rays stop at 10 km, which keeps float hit points precise.
  const float dist = std::min(maxDistance, 1.0e4f);
  const vec3 dir = ray.direction / len;
  SyncTransforms();
  const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * dist);
  RayCallback cb(from, to, layerMask, queryTriggers);
  RayQuery::Cast(parts_->world, from, to, cb);
  if (!cb.hasHit()) return false;
  hit.collider = ColliderOf(cb.m_collisionObject);
  hit.point = ToGlm(cb.m_hitPointWorld);
  hit.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
  // The fraction refers to the clipped length: 0.0025 of an unlimited ray is 0.0025 * 10000 = 25.
  hit.distance = cb.m_closestHitFraction * dist;
  return true;
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(const vec3& center, float radius, int layerMask,
                                                    bool queryTriggers) {
  SyncTransforms();
  btSphereShape shape(std::max(radius, 1e-4f));
  // The probe is never added to the world; contactTest only compares it with what is there.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  SphereOverlap cb(layerMask, queryTriggers);
  parts_->world.contactTest(&probe, cb);
  return cb.found;
}

bool PhysicsSystem::HandleTap(vec2 screenPoint) {
  if (!engine_.screenRay) return false;
  std::optional<Ray> ray = engine_.screenRay(screenPoint);
  if (!ray) return false;
  RaycastHit hit;
  // Taps reach trigger volumes too (clickable pick-ups are often triggers).
  if (!Raycast(*ray, 1.0e4f, hit, Layers::kDefaultRaycastMask, true)) return false;
  // The tap counts as taken once a collider is hit, whether or not a component reacts to it.
  NotifyMouseDown(*hit.collider, engine_);
  return true;
}

void PhysicsSystem::NotifyMouseDown(Collider& c, Engine& engine) {
  // Handlers may add, remove or disable components, so the list is copied before the first call
  // and each entry is checked again just before its own.
  std::vector<Ref<Component>> comps;
  for (auto& k : c.gameObject()->components())
    if (k->enabled() && !k->IsDestroying()) comps.emplace_back(k.get());
  for (const Ref<Component>& r : comps)
    if (Component* k = r.Get(); k && k->isActiveAndEnabled())
      engine.Guard(k, "OnMouseDown", [k] { k->OnMouseDown(); });
}

}  // namespace bh

namespace bh {
BH_SYSTEM(PhysicsSystem, Physics);
}
