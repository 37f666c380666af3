/*
 * Moves an upright capsule by sweeping it through the Bullet world: up, then sideways, then down.
 * Move picks the step height and runs MoveOnce, a second time without the step if that one ended
 * on a slope too steep to walk. MoveOnce chains Vertical and Slide, which both find surfaces with
 * Sweep and stop short of them with Advance. The world itself is not changed: the caller receives
 * a position and touch flags and has to apply them.
 */
#include "platform/physics/CapsuleMover.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/ColliderBody.h"

namespace bh {
namespace {

constexpr float kEpsilon = 1e-5f;

// Solid colliders other than the mover itself and anything it carries.
bool Blocks(const btCollisionObject* o, const btCollisionObject* self, const GameObject* selfObject) {
  // Bullet objects with no Collider behind them, and triggers, are passed through.
  const Collider* c = ColliderOf(o);
  if (o == self || !c || c->isTrigger) return false;
  const GameObject* g = c->gameObject();
  return g != selfObject && !(selfObject && g->transform()->IsChildOf(selfObject->transform()));
}

// Keeps the nearest blocking hit of a sweep. The direction is normalized in the constructor, so
// from and to must differ; Sweep returns early when they nearly coincide.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  const btCollisionObject* self;
  const GameObject* selfObject;
  btVector3 dir;
  SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* s, const GameObject* so)
      : ClosestConvexResultCallback(from, to), self(s), selfObject(so), dir((to - from).normalized()) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // Replaces Bullet's own group and mask test, so Blocks alone decides what is hit.
    return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, selfObject);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // The angle test needs the normal in world space, but Bullet may report it in the frame of the
    // object hit. Returning the current closest fraction discards a hit and lets the sweep go on
    // to surfaces behind it.
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Surfaces we touch or move away from do not stop us.
    if (n.dot(dir) >= -1e-3f) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

// Remembers only the deepest overlap among all contacts, as the vector that would move the probe
// out of it.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe;
  const btCollisionObject* self;
  const GameObject* selfObject;
  vec3 push{0};
  float deepest = 0;
  PenetrationCallback(const btCollisionObject* p, const btCollisionObject* s, const GameObject* so)
      : probe(p), self(s), selfObject(so) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != probe && Blocks(o, self, selfObject);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const float d = cp.getDistance();
    // Distances are negative while bodies overlap. Mere touching, or an overlap no deeper than the
    // one already found, is skipped.
    if (d >= -kEpsilon || -d <= deepest) return 0;
    deepest = -d;
    // The normal points from B to A; push the probe away from the other body.
    const vec3 n = ToGlm(cp.m_normalWorldOnB);
    // The probe can be either body of the pair. As A with a normal pointing up and a distance of
    // -0.1, it is pushed up by 0.1; as B the normal is reversed.
    push = (a->getCollisionObject() == probe ? n : -n) * -d;
    return 0;
  }
};

}  // namespace

CapsuleMover::CapsuleMover(btCollisionWorld& world, btConvexShape& shape, const btCollisionObject* self,
                           const GameObject* selfObject, const Settings& settings)
    : world_(world), shape_(shape), self_(self), selfObject_(selfObject), s_(settings) {}

// A surface counts as ground up to about 87 degrees of tilt, far beyond slopeLimit: a 60 degree
// slope has a normal y of 0.5 and still sets Below.
CollisionFlags CapsuleMover::Classify(const vec3& n) {
  if (n.y > 0.05f) return CollisionFlags::Below;
  if (n.y < -0.05f) return CollisionFlags::Above;
  return CollisionFlags::Sides;
}

bool CapsuleMover::Steep(const vec3& n) const {
  // At a limit of 45 degrees the bound is about 0.707, so a 50 degree slope (0.643) is steep. The
  // small margin keeps a slope exactly at the limit walkable. Ceilings, with a negative y, count
  // as steep too.
  return n.y < std::cos(glm::radians(s_.slopeLimit)) - 1e-4f;
}

CapsuleMover::Hit CapsuleMover::Sweep(const vec3& from, const vec3& to) const {
  Hit h;
  // No hit leaves the fraction at 1. A motion this short is treated as free, which also keeps a
  // zero direction out of the callback.
  if (glm::distance(from, to) < kEpsilon) return h;
  const btQuaternion id = btQuaternion::getIdentity();
  SweepCallback cb(ToBt(from), ToBt(to), self_, selfObject_);
  world_.convexSweepTest(&shape_, btTransform(id, ToBt(from)), btTransform(id, ToBt(to)), cb, 0);
  if (!cb.hasHit()) return h;
  h.hit = true;
  h.fraction = cb.m_closestHitFraction;
  h.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
  return h;
}

// Goes to the hit, stopping `skin` short of the surface along its normal.
vec3 CapsuleMover::Advance(const vec3& pos, const vec3& motion, const Hit& h) const {
  const float len = glm::length(motion);
  const vec3 dir = motion / len;
  const float travel = h.fraction * len;
  // Backing off along the motion takes more than `skin` at an angle: head-on it is 0.02, at 60
  // degrees from the normal 0.04. The 0.2 floor caps it at five times the skin for grazing hits,
  // and the max below prevents a step backwards.
  const float back = s_.skin / std::max(-glm::dot(dir, h.normal), 0.2f);
  return pos + dir * std::max(travel - back, 0.0f);
}

vec3 CapsuleMover::Slide(vec3 pos, vec3 motion, bool sideways, CollisionFlags& flags) const {
  const vec3 wanted = motion;
  vec3 lastNormal(0);
  // Each round goes to the next surface and continues with what remains of the motion along it.
  // Four rounds bound the work in tight corners; motion still left after them is lost.
  for (int i = 0; i < 4 && glm::length(motion) > kEpsilon; ++i) {
    const Hit h = Sweep(pos, pos + motion);
    if (!h.hit) return pos + motion;
    pos = Advance(pos, motion, h);
    flags |= Classify(h.normal);
    vec3 n = h.normal;
    // Flattening a steep normal makes it a wall, so sliding cannot carry the capsule up it. Nearly
    // vertical normals are left alone, because they have almost no horizontal part to normalize.
    if (sideways && Steep(n) && std::abs(n.y) < 0.999f) n = glm::normalize(vec3(n.x, 0, n.z));
    vec3 rest = motion * (1 - h.fraction);
    rest -= n * glm::dot(rest, n);
    if (i > 0 && glm::dot(rest, lastNormal) < 0) {  // in a crease: move along it
      // The remaining motion would run back into the previous surface, so only its part along the
      // line where both meet is kept. Nearly parallel normals have no such line, and the motion
      // ends.
      const vec3 crease = glm::cross(lastNormal, n);
      const float c2 = glm::dot(crease, crease);
      rest = c2 > kEpsilon ? crease * (glm::dot(rest, crease) / c2) : vec3(0);
    }
    // Stops once sliding no longer gains ground in the requested direction, which avoids trembling
    // in corners.
    if (glm::dot(rest, wanted) <= 0) break;
    lastNormal = n;
    motion = rest;
  }
  return pos;
}

// Straight up (distance > 0) or down; stops at the first surface.
vec3 CapsuleMover::Vertical(vec3 pos, float distance, CollisionFlags& flags, Hit& h) const {
  const vec3 motion(0, distance, 0);
  h = Sweep(pos, pos + motion);
  if (!h.hit) return pos + motion;
  flags |= Classify(h.normal);
  return Advance(pos, motion, h);
}

vec3 CapsuleMover::MoveOnce(vec3 pos, const vec3& motion, float stepUp, CollisionFlags& flags,
                            bool& steepLanding) const {
  const float rise = std::max(motion.y, 0.0f);
  Hit h;
  if (stepUp + rise > 0) {
    const float y0 = pos.y;
    CollisionFlags upFlags = CollisionFlags::None;
    pos = Vertical(pos, stepUp + rise, upFlags, h);
    // A ceiling only counts when the move itself went up.
    if (rise > 0) flags |= upFlags;
    // Under a low ceiling only the height really gained is taken back later: a step of 0.3 stopped
    // after 0.1 leaves 0.1. Move never combines a step with upward motion, so the rise is not
    // counted here.
    stepUp = std::min(stepUp, pos.y - y0);
  }
  pos = Slide(pos, vec3(motion.x, 0, motion.z), true, flags);
  // Going down undoes the step and adds the requested fall: 0.3 and a motion y of -0.05 sweep
  // 0.35. Landing on a ledge ends it early, and that is how a step is climbed.
  const float fall = stepUp + std::max(-motion.y, 0.0f);
  if (fall > 0) {
    pos = Vertical(pos, -fall, flags, h);
    // Left untouched when there is no downward sweep, so the caller must initialize it.
    steepLanding = h.hit && Steep(h.normal);
  }
  return pos;
}

vec3 CapsuleMover::Move(vec3 pos, const vec3& motion, bool wasGrounded, CollisionFlags& flags,
                        bool depenetrate) const {
  if (depenetrate) pos = Depenetrate(pos);
  const bool sideways = motion.x * motion.x + motion.z * motion.z > kEpsilon * kEpsilon;
  // Steps are for walking only: an airborne, rising or purely falling capsule gets none.
  const float stepUp = wasGrounded && sideways && motion.y <= 0 ? s_.stepOffset : 0.0f;
  CollisionFlags f = CollisionFlags::None;
  bool steep = false;
  vec3 out = MoveOnce(pos, motion, stepUp, f, steep);
  // Stepping up must not be a way to climb slopes that are too steep.
  if (stepUp > 0 && steep && out.y > pos.y + 1e-4f) {
    // The first attempt is discarded completely, including its touches, and the move restarts from
    // the same position.
    f = CollisionFlags::None;
    out = MoveOnce(pos, motion, 0, f, steep);
  }
  flags = f;
  return out;
}

vec3 CapsuleMover::Depenetrate(vec3 pos) const {
  btCollisionObject probe;
  probe.setCollisionShape(&shape_);
  // Leaving one body can push the capsule into another, so contacts are tested again after each
  // push. After four rounds the position is returned even if some overlap remains.
  for (int i = 0; i < 4; ++i) {
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
    PenetrationCallback cb(&probe, self_, selfObject_);
    world_.contactTest(&probe, cb);
    if (cb.deepest <= kEpsilon) break;
    // One percent extra ends just outside the surface: an overlap of 0.1 moves it by 0.101.
    pos += cb.push * 1.01f;
  }
  return pos;
}

}  // namespace bh
