#pragma once
#include "platform/physics/Collider.h"

namespace bh {

// Capsule along a local axis; height includes both end caps.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  int direction = 1;  // 0 X, 1 Y, 2 Z

  ShapeKey shapeKey() const override { return {radius, height, float(direction), 0, 0, 0}; }
  std::unique_ptr<btCollisionShape> CreateShape(const vec3& scale) const override;
  MeshData LocalMesh() const override;
  // Capsule shape of world radius and height along axis (shared with the character controller).
  static std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height, int axis);
};

}  // namespace bh
