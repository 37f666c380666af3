#pragma once
// Closest-hit ray casts over the Bullet world, answering as
// btCollisionWorld::rayTest does for less work: the broadphase finds the
// candidates; a capsule, ball or box the ray clearly misses is dropped, one it
// clearly enters is hit exactly, and only rays that graze a shape (and every
// other kind of shape) go through Bullet's iterative ray test.
#include "platform/physics/BulletConvert.h"

namespace bh {

class RayQuery {
 public:
  // Bullet's iterative cast reports hits up to a few millimetres outside a
  // shape: rays passing this close to the surface are left to it.
  static constexpr btScalar kGraze = 0.05f;

  enum class Entry { Miss, Inside, Hit };
  struct Result {
    Entry entry = Entry::Miss;
    btScalar t = 0;  // distance along the ray to the entry point
    btVector3 normal{0, 0, 0};
  };

  // Like btCollisionWorld::rayTest: the hits go to cb. The broadphase tree is
  // walked nearest box first, and boxes behind the closest hit are skipped.
  static void Cast(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                   btCollisionWorld::RayResultCallback& cb);
  // The same tests on every broadphase box along the whole ray, as Bullet walks it.
  static void CastPastEveryBox(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                               btCollisionWorld::RayResultCallback& cb);
  // The ray origin + dir * t (dir unit length, t <= maxT) against a shape in
  // its local frame (centred, upright along upAxis for the capsule).
  static Result Capsule(const btVector3& origin, const btVector3& dir, btScalar maxT, btScalar radius,
                        btScalar halfHeight, int upAxis);
  static Result Box(const btVector3& origin, const btVector3& dir, btScalar maxT, const btVector3& half);
};

}  // namespace bh
