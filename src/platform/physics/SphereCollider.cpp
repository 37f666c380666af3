/*
 * Turns a sphere collider's radius and center into a Bullet shape and a mesh.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ShapeMeshes.h"

namespace bh {

BH_COMPONENT(SphereCollider) {
  ColliderFields(r);
  r.Field("radius", &SphereCollider::radius);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const vec3& scale) const {
  // A btSphereShape has one radius, so the largest absolute scale applies: (1, -3, 2) triples it.
  const vec3 s = glm::abs(scale);
  return std::make_unique<btSphereShape>(std::max(radius * std::max({s.x, s.y, s.z}), 1e-3f));
}

MeshData SphereCollider::LocalMesh() const { return ShapeMeshes::Sphere(center, radius); }

}  // namespace bh
