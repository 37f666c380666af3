#pragma once
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CollisionFlags.h"

namespace bh {

class GameObject;

// Collide-and-slide for an upright capsule on Bullet convex sweeps: step up,
// slide sideways (too-steep slopes act as walls), step down and fall.
class CapsuleMover {
 public:
  struct Settings {
    float skin = 0.02f;       // gap kept from surfaces
    float stepOffset = 0.3f;  // highest ledge climbed without jumping
    float slopeLimit = 45;    // steepest walkable slope, degrees
  };
  CapsuleMover(btCollisionWorld& world, btConvexShape& shape, const btCollisionObject* self,
               const GameObject* selfObject, const Settings& settings);

  // New centre of a capsule at `pos` moved by `motion`; `flags` gets every touch.
  // `depenetrate` false: the caller knows the capsule overlaps nothing.
  vec3 Move(vec3 pos, const vec3& motion, bool wasGrounded, CollisionFlags& flags, bool depenetrate = true) const;
  // Pushes the capsule out of whatever it overlaps.
  vec3 Depenetrate(vec3 pos) const;

 private:
  struct Hit {
    bool hit = false;
    float fraction = 1;
    vec3 normal{0};
  };
  vec3 MoveOnce(vec3 pos, const vec3& motion, float stepUp, CollisionFlags& flags, bool& steepLanding) const;
  Hit Sweep(const vec3& from, const vec3& to) const;
  vec3 Slide(vec3 pos, vec3 motion, bool sideways, CollisionFlags& flags) const;
  vec3 Vertical(vec3 pos, float distance, CollisionFlags& flags, Hit& hit) const;
  vec3 Advance(const vec3& pos, const vec3& motion, const Hit& h) const;
  bool Steep(const vec3& normal) const;
  static CollisionFlags Classify(const vec3& normal);

  btCollisionWorld& world_;
  btConvexShape& shape_;
  const btCollisionObject* self_;
  const GameObject* selfObject_;
  Settings s_;
};

}  // namespace bh
