/*
 * Turns a radius, a full height and an axis into a Bullet capsule, which takes the length between
 * the cap centres instead. Scale is applied before MakeCapsule, while LocalMesh stays unscaled.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ShapeMeshes.h"

namespace bh {

BH_COMPONENT(CapsuleCollider) {
  ColliderFields(r);
  r.Field("radius", &CapsuleCollider::radius);
  r.Field("height", &CapsuleCollider::height);
  r.Field("direction", &CapsuleCollider::direction);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeCapsule(float radius, float height, int axis) {
  radius = std::max(radius, 1e-3f);
  // Radius 0.5 and height 2 leave a cylinder of 1. A height below the diameter gives 0, which is a
  // sphere.
  const float cylinder = std::max(height - 2 * radius, 0.0f);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
  return std::make_unique<btCapsuleShape>(radius, cylinder);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const vec3& scale) const {
  const int axis = std::clamp(direction, 0, 2);
  const vec3 s = glm::abs(scale);
  // Caps must stay round, so the larger cross scale wins: scale (1, 2, 3) along Y triples the
  // radius and doubles the height.
  float across = 0;
  for (int i = 0; i < 3; ++i)
    if (i != axis) across = std::max(across, s[i]);
  return MakeCapsule(radius * across, height * s[axis], axis);
}

MeshData CapsuleCollider::LocalMesh() const {
  return ShapeMeshes::Capsule(center, radius, height, std::clamp(direction, 0, 2));
}

}  // namespace bh
