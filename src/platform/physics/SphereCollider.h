/*
 * A collider for spheres, whose shape key holds the unscaled radius and is otherwise padded with
 * zeros.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace bh {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  ShapeKey shapeKey() const override { return {radius, 0, 0, 0, 0, 0}; }
  std::unique_ptr<btCollisionShape> CreateShape(const vec3& scale) const override;
  MeshData LocalMesh() const override;
};

}  // namespace bh
