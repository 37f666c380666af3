/*
 * Settles most ray and shape pairs with closed-form tests instead of Bullet's iterative one. Both
 * casts build a Walk, whose process() moves the ray into each candidate's local frame and tests
 * the shape grown by kGraze, then shrunk by it, then at true size. A miss of the grown shape drops
 * it, a miss of the shrunk one alone sends it to Bullet. The callback's m_closestHitFraction is
 * the shared state: once a hit lowers it, Cast skips the boxes farther away.
 */
#include "platform/physics/RayQuery.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace bh {
namespace {

using Entry = RayQuery::Entry;
using Result = RayQuery::Result;

// A capsule or a box, grown or shrunk by `by`.
struct Shape {
  int type;
  btScalar radius = 0, halfHeight = 0;
  int upAxis = 1;
  btVector3 half{0, 0, 0};
  // Must be asked before a shrunk test: a ball of radius 0.03 shrunk by 0.05 has radius -0.02,
  // whose square would pass as a real ball of 0.02.
  bool Valid(btScalar by) const {
    if (type == CAPSULE_SHAPE_PROXYTYPE) return radius + by > 0;
    return half.x() + by > 0 && half.y() + by > 0 && half.z() + by > 0;
  }
  Result Test(const btVector3& o, const btVector3& d, btScalar maxT, btScalar by) const {
    if (type == CAPSULE_SHAPE_PROXYTYPE) return RayQuery::Capsule(o, d, maxT, radius + by, halfHeight, upAxis);
    return RayQuery::Box(o, d, maxT, half + btVector3(by, by, by));
  }
};

// The broadphase walk of btCollisionWorld::rayTest.
struct Walk : btBroadphaseRayCallback {
  btVector3 from, to, dir;
  btScalar length;
  btTransform fromT, toT;
  btCollisionWorld::RayResultCallback& cb;

  // The ends must differ, since dir is divided by their distance; both casts return early on a
  // zero-length ray.
  Walk(const btVector3& f, const btVector3& t, btCollisionWorld::RayResultCallback& c) : from(f), to(t), cb(c) {
    fromT.setIdentity();
    fromT.setOrigin(from);
    toT.setIdentity();
    toT.setOrigin(to);
    length = (to - from).length();
    dir = (to - from) / length;
    for (int i = 0; i < 3; ++i) {
      // A ray parallel to an axis gets a huge finite inverse, because infinity times a zero
      // distance would give NaN in the box test.
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    // Nothing can be closer than fraction 0, so the remaining candidates need no shape test.
    if (cb.m_closestHitFraction == btScalar(0)) return false;
    auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!cb.needsCollision(obj->getBroadphaseHandle())) return true;
    Shape s{obj->getCollisionShape()->getShapeType()};
    if (s.type == CAPSULE_SHAPE_PROXYTYPE) {
      auto* c = static_cast<const btCapsuleShape*>(obj->getCollisionShape());
      s.radius = c->getRadius();
      s.halfHeight = c->getHalfHeight();
      s.upAxis = c->getUpAxis();
    } else if (s.type == SPHERE_SHAPE_PROXYTYPE) {  // a capsule without a straight part
      s.type = CAPSULE_SHAPE_PROXYTYPE;
      s.radius = static_cast<const btSphereShape*>(obj->getCollisionShape())->getRadius();
    } else if (s.type == BOX_SHAPE_PROXYTYPE) {
      s.half = static_cast<const btBoxShape*>(obj->getCollisionShape())->getHalfExtentsWithMargin();
    } else {
      return Bullet(obj);
    }
    const btTransform& w = obj->getWorldTransform();
    const btVector3 o = w.invXform(from);
    // The point takes the whole inverse transform, the direction only the rotation. Its length
    // stays 1, so t is still a world distance.
    const btVector3 d = w.getBasis().transpose() * dir;
    const btScalar g = RayQuery::kGraze;
    if (s.Test(o, d, length, g).entry == Entry::Miss) return true;  // clear of it
    // Too thin to have a core that a ray clearly enters, so Bullet decides.
    if (!s.Valid(-g)) return Bullet(obj);
    const Result inner = s.Test(o, d, length, -g);
    if (inner.entry == Entry::Inside) return true;  // a ray leaving a shape does not hit it
    // For a ball of radius 1, a ray passing 0.97 from the centre meets the grown 1.05 but not the
    // shrunk 0.95. A ray that ends just under the surface comes here too.
    if (inner.entry == Entry::Miss) return Bullet(obj);  // grazing
    const Result r = s.Test(o, d, length, 0);
    if (r.entry != Entry::Hit) return true;  // starts inside the surface: as Bullet, no hit
    const btScalar fraction = r.t / length;
    // An equal fraction keeps the earlier hit, and the negated test also turns away NaN.
    if (!(fraction < cb.m_closestHitFraction)) return true;
    // The normal is rotated back to world space, which the true passed below tells the callback.
    btCollisionWorld::LocalRayResult hit(obj, nullptr, w.getBasis() * r.normal, fraction);
    cb.addSingleResult(hit, true);
    return true;
  }

  bool Bullet(btCollisionObject* obj) {
    btCollisionWorld::rayTestSingle(fromT, toT, obj, obj->getCollisionShape(), obj->getWorldTransform(), cb);
    return true;
  }

  // Where the ray enters a tree node's box, if before the closest hit so far
  // (with room for Bullet's hits a little outside a shape).
  bool Enters(const btDbvtNode* n, btScalar& t) const {
    const btVector3 bounds[2] = {n->volume.Mins(), n->volume.Maxs()};
    // In world distance: with length 10 and a closest fraction of 0.4, boxes entered beyond 4.05
    // are skipped.
    const btScalar reach = cb.m_closestHitFraction * length + RayQuery::kGraze;
    btScalar tmin = 0;
    if (!btRayAabb2(from, m_rayDirectionInverse, m_signs, bounds, tmin, 0, std::min(reach, length))) return false;
    // Can be negative when the ray starts inside the box, which just sorts that box first.
    t = tmin;
    return true;
  }

  // Bullet's broadphase walk visits every box along the whole ray; nearest
  // first and skipping boxes behind the closest hit finds the same hit.
  struct Visit {
    const btDbvtNode* node;
    btScalar t;
  };
  void Tree(const btDbvtNode* root, std::vector<Visit>& stack) {
    btScalar t = 0;
    if (!root || !Enters(root, t)) return;
    stack.clear();
    stack.push_back({root, t});
    while (!stack.empty()) {
      const Visit e = stack.back();
      stack.pop_back();
      // Checked again because a hit may have come since the push: a box entered at 6 was worth
      // keeping at closest 10, but not at 4.
      if (e.t > cb.m_closestHitFraction * length + RayQuery::kGraze) continue;
      if (e.node->isleaf()) {
        process(static_cast<const btBroadphaseProxy*>(e.node->data));
        continue;
      }
      Visit kids[2];
      int n = 0;
      for (const btDbvtNode* c : e.node->childs)
        if (Enters(c, t)) kids[n++] = {c, t};
      // The stack pops its last entry first, so the farther child has to go in first.
      if (n == 2 && kids[0].t < kids[1].t) std::swap(kids[0], kids[1]);
      for (int i = 0; i < n; ++i) stack.push_back(kids[i]);  // the nearer one on top
    }
  }
};

// Entry of a ray into a sphere, the origin outside it.
bool Sphere(const btVector3& o, const btVector3& d, const btVector3& centre, btScalar r, btScalar& t) {
  const btVector3 oc = o - centre;
  const btScalar b = oc.dot(d);
  const btScalar h = b * b - (oc.length2() - r * r);
  if (h < 0) return false;
  // The smaller root is the entry. From 5 away straight at a ball of radius 1: b = -5, h = 25 - 24
  // = 1, t = 5 - 1 = 4. A negative t lies behind the origin.
  t = -b - std::sqrt(h);
  return t >= 0;
}

}  // namespace

void RayQuery::Cast(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                    btCollisionWorld::RayResultCallback& cb) {
  if ((to - from).length2() <= btScalar(0)) return;
  Walk walk(from, to, cb);
  auto* dbvt = dynamic_cast<btDbvtBroadphase*>(world.getBroadphase());
  // Only the dbvt broadphase has trees to walk here; another kind does its own walk with the same
  // process().
  if (!dbvt) return world.getBroadphase()->rayTest(from, to, walk);
  // Keeps its capacity between casts. It is shared by the whole thread, so a callback must not
  // start another Cast.
  thread_local std::vector<Walk::Visit> stack;
  for (const btDbvt& set : dbvt->m_sets) walk.Tree(set.m_root, stack);
}

void RayQuery::CastPastEveryBox(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                                 btCollisionWorld::RayResultCallback& cb) {
  if ((to - from).length2() <= btScalar(0)) return;
  Walk walk(from, to, cb);
  world.getBroadphase()->rayTest(from, to, walk);
}

RayQuery::Result RayQuery::Capsule(const btVector3& o, const btVector3& d, btScalar maxT, btScalar r, btScalar half,
                                   int up) {
  Result res;
  btVector3 axisPoint(0, 0, 0);
  axisPoint[up] = std::clamp(o[up], -half, half);
  // Compares the origin with the nearest point of the axis segment; a point exactly on the surface
  // counts as inside.
  if ((o - axisPoint).length2() <= r * r) {
    res.entry = Entry::Inside;
    return res;
  }
  btScalar best = BT_LARGE_FLOAT;
  btVector3 centre(0, 0, 0);
  // The side: the infinite cylinder, where it lies between the ends.
  btVector3 o2 = o, d2 = d;
  o2[up] = 0;
  d2[up] = 0;
  const btScalar a = d2.length2();
  // a is the squared sideways part of the direction. Near zero the ray runs along the axis and can
  // enter only through an end, and dividing by a would blow up.
  if (a > btScalar(1e-12)) {
    const btScalar b = o2.dot(d2);
    const btScalar h = b * b - a * (o2.length2() - r * r);
    if (h >= 0) {
      const btScalar tc = (-b - std::sqrt(h)) / a;
      // Height where the ray meets the cylinder; beyond the straight part the end spheres decide.
      const btScalar y = o[up] + tc * d[up];
      if (tc >= 0 && y >= -half && y <= half) {
        best = tc;
        centre[up] = y;
      }
    }
  }
  // The ends: whole spheres (their inner halves lie inside the side anyway).
  for (btScalar s : {-half, half}) {
    btVector3 c(0, 0, 0);
    c[up] = s;
    btScalar ts;
    if (Sphere(o, d, c, r, ts) && ts < best) {
      best = ts;
      centre = c;
    }
  }
  // best is still BT_LARGE_FLOAT when nothing was entered, so this returns the default Miss for
  // that as well as for a hit out of range.
  if (best > maxT) return res;
  res.entry = Entry::Hit;
  res.t = best;
  // centre is the axis point or end centre at distance r from the hit, so dividing by r gives unit
  // length.
  res.normal = (o + d * best - centre) / r;
  return res;
}

RayQuery::Result RayQuery::Box(const btVector3& o, const btVector3& d, btScalar maxT, const btVector3& half) {
  Result res;
  if (std::abs(o.x()) <= half.x() && std::abs(o.y()) <= half.y() && std::abs(o.z()) <= half.z()) {
    res.entry = Entry::Inside;
    return res;
  }
  // Each axis narrows the stretch of ray inside the box. With half 1, from (-5, 0.5, 0) along +x,
  // it becomes 4 to 6: entry at 4, normal -x.
  btScalar enter = 0, leave = maxT;  // clipped to the segment
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < btScalar(1e-12)) {
      // A ray parallel to these two faces never gets between them if it starts outside.
      if (o[i] < -half[i] || o[i] > half[i]) return res;
      continue;
    }
    btScalar t0 = (-half[i] - o[i]) / d[i], t1 = (half[i] - o[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      axis = i;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return res;
  }
  if (axis < 0) return res;
  res.entry = Entry::Hit;
  res.t = enter;
  // The face entered looks back against the ray.
  res.normal[axis] = d[axis] > 0 ? -1 : 1;
  return res;
}

}  // namespace bh
