/*
 * Moves an upright capsule by letting CapsuleMover work out where it ends, then shifts the
 * transform by that much and copies the pose into the Bullet body. The touch flags of one Move
 * tell the next whether it starts on the ground and, with the world change counter, whether
 * overlap removal can be skipped. Disabling clears flags and velocity.
 */
#include "platform/physics/CharacterController.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CapsuleMover.h"
#include "platform/physics/ColliderBody.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/ShapeMeshes.h"

namespace bh {

BH_COMPONENT(CharacterController) {
  r.Field("center", &Collider::center);
  r.Field("radius", &CharacterController::radius);
  r.Field("height", &CharacterController::height);
  r.Field("stepOffset", &CharacterController::stepOffset);
  r.Field("slopeLimit", &CharacterController::slopeLimit);
  r.Field("skinWidth", &CharacterController::skinWidth);
}

std::unique_ptr<btCollisionShape> CharacterController::CreateShape(const vec3& scale) const {
  const vec3 s = glm::abs(scale);
  // The larger horizontal scale wins, so the capsule stays round: radius 0.5 at scale (2, 1, -3)
  // gives 1.5.
  return CapsuleCollider::MakeCapsule(radius * std::max(s.x, s.z), height * s.y, 1);
}

MeshData CharacterController::LocalMesh() const { return ShapeMeshes::Capsule(center, radius, height, 1); }

void CharacterController::WorldPose(vec3& position, quat& rotation) const {
  position = transform()->position() + center * transform()->lossyScale();
  rotation = quat(1, 0, 0, 0);
}

void CharacterController::OnDisable() {
  Collider::OnDisable();
  flags_ = CollisionFlags::None;
  velocity_ = vec3(0);
}

CollisionFlags CharacterController::Move(const vec3& motion) {
  if (!isActiveAndEnabled() || !system()) return CollisionFlags::None;
  // A collider enabled since the last sync gets its body here.
  system()->SyncTransforms();
  ColliderBody* b = body();
  if (!b) return CollisionFlags::None;
  vec3 start;
  quat rot;
  WorldPose(start, rot);
  CapsuleMover::Settings ms{std::max(skinWidth, 1e-3f), std::max(stepOffset, 0.0f), slopeLimit};
  CapsuleMover mover(system()->world(), *static_cast<btConvexShape*>(b->shape.get()), b->object.get(),
                     gameObject(), ms);
  const bool wasGrounded = isGrounded();
  // After a move that touched nothing, with nothing else changed in the world
  // since, the capsule overlaps nothing: no need to push it out.
  const bool clear = flags_ == CollisionFlags::None && clearAt_ == system()->worldChanges() && clearAt_ != 0;
  const vec3 end = mover.Move(start, motion, wasGrounded, flags_, !clear);
  // Adds the difference, because start and end are capsule centres, not the object's origin.
  transform()->SetPosition(transform()->position() + (end - start));
  // Records the transform's new version, so the next sync finds nothing to copy and leaves
  // worldChanges() alone; otherwise clearAt_ would never match.
  b->PullPose();
  clearAt_ = system()->worldChanges();
  const float dt = engine().time().deltaTime;
  velocity_ = dt > 0 ? (end - start) / dt : vec3(0);
  return flags_;
}

}  // namespace bh
