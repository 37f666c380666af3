#include "platform/physics/MeshCollider.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ShapeMeshes.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

namespace bh {

BH_COMPONENT(MeshCollider) {
  ColliderFields(r);
  r.Field("mesh", &MeshCollider::mesh);
  r.Field("convex", &MeshCollider::convex);
}

namespace {

// Keeps the triangles alive as long as the shape that points at them.
struct MeshHolder {
  std::unique_ptr<btTriangleMesh> triangles;
};
struct OwnedMeshShape : MeshHolder, btBvhTriangleMeshShape {
  explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> t)
      : MeshHolder{std::move(t)}, btBvhTriangleMeshShape(triangles.get(), true) {}
};

}  // namespace

void MeshCollider::SetMesh(MeshData data) {
  data_ = std::move(data);
  explicit_ = true;
  resolved_ = true;
  ++generation_;
}

void MeshCollider::Resolve() const {
  if (explicit_ || (resolved_ && resolvedName_ == mesh)) return;
  resolved_ = true;
  resolvedName_ = mesh;
  data_ = ShapeMeshes::Primitive(mesh);
  if (data_.positions.empty() && !mesh.empty() && gameObject())
    Log::Error("MeshCollider on \"" + gameObject()->name() + "\": unknown mesh \"" + mesh + "\"");
}

const MeshData& MeshCollider::meshData() const {
  Resolve();
  return data_;
}

Collider::ShapeKey MeshCollider::shapeKey() const {
  // The name's hash tells primitives apart; the generation counts SetMesh calls.
  const auto h = static_cast<float>(std::hash<std::string>{}(mesh) % 1000003);
  return {float(generation_), convex ? 1.0f : 0.0f, explicit_ ? 0.0f : h, 0, 0, 0};
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const vec3& scale) const {
  const MeshData& m = meshData();
  if (m.indices.size() < 3) return std::make_unique<btSphereShape>(1e-3f);  // nothing to hit, but a valid body
  if (convex) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const vec3& p : m.positions) hull->addPoint(ToBt(p * scale), false);
    hull->recalcLocalAabb();
    return hull;
  }
  auto tris = std::make_unique<btTriangleMesh>(true, false);
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
    tris->addTriangle(ToBt(m.positions[m.indices[i]] * scale),
                      ToBt(m.positions[m.indices[i + 1]] * scale),
                      ToBt(m.positions[m.indices[i + 2]] * scale));
  return std::make_unique<OwnedMeshShape>(std::move(tris));
}

MeshData MeshCollider::LocalMesh() const {
  MeshData m = meshData();
  ShapeMeshes::OrientByNormals(m);
  for (vec3& p : m.positions) p += center;
  return m;
}

}  // namespace bh
