/*
 * Builds the Bullet box from the world scale, and the local mesh from the unscaled size and
 * center.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ShapeMeshes.h"

namespace bh {

BH_COMPONENT(BoxCollider) {
  ColliderFields(r);
  r.Field("size", &BoxCollider::size);
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const vec3& scale) const {
  // Bullet wants positive half extents: size 2 at scale -3 gives 3, and a flat side becomes 0.001.
  const vec3 half = glm::max(glm::abs(size * scale) * 0.5f, vec3(1e-3f));
  return std::make_unique<btBoxShape>(ToBt(half));
}

MeshData BoxCollider::LocalMesh() const { return ShapeMeshes::Box(center, size); }

}  // namespace bh
