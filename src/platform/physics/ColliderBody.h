#pragma once
#include <memory>
#include <vector>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"

namespace bh {

// How a collider takes part in the simulation.
enum class BodyKind { Static, Kinematic, Dynamic };

// Simulation settings a body was built with; a change rebuilds it.
struct BodySpec {
  BodyKind kind = BodyKind::Static;
  bool trigger = false;
  float mass = 0;
  bool useGravity = true;
  bool freezeRotation = false;
  float drag = 0;
  float angularDrag = 0;
  Collider::ShapeKey shape{};
  bool operator==(const BodySpec&) const = default;
};

// The Bullet side of one collider: its shape and rigid body in the world.
// Static and kinematic bodies copy the transform; dynamic ones write it.
class ColliderBody {
 public:
  ColliderBody(Collider& owner, btDiscreteDynamicsWorld& world, const BodySpec& desc, const vec3& scale);
  ~ColliderBody();
  ColliderBody(const ColliderBody&) = delete;
  ColliderBody& operator=(const ColliderBody&) = delete;

  // Copies the transform's pose into Bullet (teleports dynamic bodies).
  void PullPose();
  // Dynamic bodies: writes the simulated pose back to the transform.
  void PushPose();

  Collider& owner;
  btDiscreteDynamicsWorld& world;
  BodySpec desc;      // as requested
  BodyKind kind;      // as built: a concave mesh cannot be dynamic
  vec3 scale;
  uint64_t version = ~0ull;  // transform version last copied to or from Bullet
  // New whenever the Bullet object may stand elsewhere: each pose copied in,
  // each simulated move written back, and a new body. Unique over all bodies,
  // so an equal stamp means the same body, shape and pose.
  uint64_t poseStamp = 0;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> object;
  // A trigger's partners in the broadphase, gathered by each trigger pass.
  std::vector<btCollisionObject*> triggerCandidates;

 private:
  void AddToWorld();
  void Restamp() { poseStamp = ++stamps_; }
  static inline uint64_t stamps_ = 0;
  btTransform stamped_;  // the simulated pose at the last stamp (dynamic bodies)
};

// The collider a Bullet object belongs to.
inline Collider* ColliderOf(const btCollisionObject* o) {
  return o ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}

// The pose stamp of a collider's Bullet object; 0 (never a stamp) for others.
inline uint64_t PoseStampOf(const btCollisionObject* o) {
  const Collider* c = ColliderOf(o);
  const ColliderBody* b = c ? c->body() : nullptr;
  return b && b->object.get() == o ? b->poseStamp : 0;
}

}  // namespace bh
