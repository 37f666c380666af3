/*
 * A box collider described by its full edge lengths before scaling, which alone make up its shape
 * key.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace bh {

class BoxCollider : public Collider {
 public:
  vec3 size{1};

  ShapeKey shapeKey() const override { return {size.x, size.y, size.z, 0, 0, 0}; }
  std::unique_ptr<btCollisionShape> CreateShape(const vec3& scale) const override;
  MeshData LocalMesh() const override;
};

}  // namespace bh
