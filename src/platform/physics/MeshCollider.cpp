/*
 * Turns a triangle mesh into a Bullet shape and gives out the same geometry as plain data. The
 * source is a mesh set in code, else a model, else a named primitive; Resolve picks it on demand
 * and caches the result in data_. Reading goes through meshData, so the cache follows changed
 * fields. shapeKey sums up the same inputs, and a changed key makes the physics system build a new
 * shape.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ShapeMeshes.h"
#include "platform/render/Model.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

namespace bh {

BH_COMPONENT(MeshCollider) {
  ColliderFields(r);
  r.Field("model", &MeshCollider::model);
  r.Field("meshIndex", &MeshCollider::meshIndex);
  r.Field("mesh", &MeshCollider::mesh);
  r.Field("convex", &MeshCollider::convex);
}

namespace {

// Keeps the triangles alive as long as the shape that points at them.
struct MeshHolder {
  std::unique_ptr<btTriangleMesh> triangles;
};
// MeshHolder has to be the first base: bases are built in order and destroyed in reverse, so the
// triangles exist before the Bullet constructor reads them and outlive the shape.
struct OwnedMeshShape : MeshHolder, btBvhTriangleMeshShape {
  explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> t)
      : MeshHolder{std::move(t)}, btBvhTriangleMeshShape(triangles.get(), true) {}
};

}  // namespace

void MeshCollider::SetMesh(MeshData data) {
  data_ = std::move(data);
  // Nothing clears this again, so from here on model, mesh and meshIndex no longer choose the
  // geometry.
  explicit_ = true;
  resolved_ = true;
  // Changes shapeKey, which is what gets the body rebuilt with the new data.
  ++generation_;
}

// Appends `from` to `to`, keeping the index base.
static void Append(MeshData& to, const MeshData& from) {
  // Must be read before the insert. With 4 positions already in `to`, index 2 of `from` becomes 6.
  const auto base = static_cast<uint32_t>(to.positions.size());
  to.positions.insert(to.positions.end(), from.positions.begin(), from.positions.end());
  if (from.normals.size() == from.positions.size()) to.normals.insert(to.normals.end(), from.normals.begin(), from.normals.end());
  for (uint32_t i : from.indices) to.indices.push_back(base + i);
}

void MeshCollider::Resolve() const {
  if (explicit_ || (resolved_ && resolvedName_ == mesh && resolvedModel_ == model.get() && resolvedIndex_ == meshIndex))
    return;
  // Set before the lookup, so a name or index that finds nothing is logged once and not on every
  // call.
  resolved_ = true;
  resolvedName_ = mesh;
  resolvedModel_ = model.get();
  resolvedIndex_ = meshIndex;
  data_ = MeshData{};
  if (model) {
    const int n = static_cast<int>(model->meshes.size());
    for (int i = 0; i < n; ++i)
      if (meshIndex < 0 || i == meshIndex) Append(data_, model->meshes[i]);
    // Append skips incomplete normals, which would leave the rest paired with the wrong positions;
    // then none are kept.
    if (data_.normals.size() != data_.positions.size()) data_.normals.clear();
    if (data_.positions.empty() && gameObject())
      Log::Error("MeshCollider on \"" + gameObject()->name() + "\": model has no mesh " + std::to_string(meshIndex));
    return;
  }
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
  // The modulo keeps the value below 2^24, where a float still holds every whole number exactly.
  const auto m = static_cast<float>(reinterpret_cast<uintptr_t>(model.get()) % 1000003);
  return {float(generation_), convex ? 1.0f : 0.0f, explicit_ ? 0.0f : h, m, float(meshIndex), 0};
}

// The scale is baked into the points, so a new scale needs a new shape. The centre is left out
// because the body's pose carries it.
std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const vec3& scale) const {
  const MeshData& m = meshData();
  if (m.indices.size() < 3) return std::make_unique<btEmptyShape>();  // nothing to hit, but a valid body
  if (convex) {
    auto hull = std::make_unique<btConvexHullShape>();
    // false puts off the bounds update, which then runs once after the loop instead of per point.
    for (const vec3& p : m.positions) hull->addPoint(ToBt(p * scale), false);
    hull->recalcLocalAabb();
    return hull;
  }
  auto tris = std::make_unique<btTriangleMesh>(true, false);
  // Leftover indices are dropped: 8 indices give triangles at 0 and 3, and i = 6 fails the test.
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
    tris->addTriangle(ToBt(m.positions[m.indices[i]] * scale),
                      ToBt(m.positions[m.indices[i + 1]] * scale),
                      ToBt(m.positions[m.indices[i + 2]] * scale));
  return std::make_unique<OwnedMeshShape>(std::move(tris));
}

MeshData MeshCollider::LocalMesh() const {
  // A copy, so that adding the centre does not shift the cached mesh.
  MeshData m = meshData();
  ShapeMeshes::OrientByNormals(m);
  for (vec3& p : m.positions) p += center;
  return m;
}

}  // namespace bh
