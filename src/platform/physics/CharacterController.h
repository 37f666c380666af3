#pragma once
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionFlags.h"

namespace bh {

// Upright capsule moved by explicit displacements (see CapsuleMover): slides
// along walls, climbs steps up to stepOffset and slopes up to slopeLimit.
// Switched off it is not in the world: Move does nothing, nothing collides
// with it, and setting its transform puts it anywhere. Works from Update and
// from FixedUpdate (velocity uses the current delta time).
class CharacterController : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  float stepOffset = 0.3f;
  float slopeLimit = 45;   // degrees
  float skinWidth = 0.02f; // gap kept from surfaces

  CollisionFlags Move(const vec3& motion);
  CollisionFlags collisionFlags() const { return flags_; }
  bool isGrounded() const { return HasFlag(flags_, CollisionFlags::Below); }
  // Displacement of the last move per second.
  vec3 velocity() const { return velocity_; }

  bool drivesOwnBody() const override { return true; }
  ShapeKey shapeKey() const override { return {radius, height, 0, 0, 0, 0}; }
  std::unique_ptr<btCollisionShape> CreateShape(const vec3& scale) const override;
  MeshData LocalMesh() const override;
  // Always upright, whatever the object's rotation.
  void WorldPose(vec3& position, quat& rotation) const override;
  void OnDisable() override;

 private:
  CollisionFlags flags_ = CollisionFlags::None;
  vec3 velocity_{0};
  uint64_t clearAt_ = 0;  // worldChanges() after the last move
};

}  // namespace bh
