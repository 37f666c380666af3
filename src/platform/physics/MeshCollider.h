#pragma once
#include <memory>
#include <string>

#include "platform/physics/Collider.h"

namespace bh {

class Model;

// Triangle mesh collider. The geometry is a model's mesh (`model`, with
// `meshIndex`, -1 for all of them), else a built-in primitive named by
// `mesh` ("Cube", "Plane", "Quad"), or a mesh given in code. Concave meshes
// suit static and kinematic objects; `convex` wraps the points in a hull
// (needed for a dynamic Rigidbody).
class MeshCollider : public Collider {
 public:
  std::shared_ptr<Model> model;
  int meshIndex = 0;
  std::string mesh;
  bool convex = false;

  void SetMesh(MeshData data);
  // The geometry in use (empty when `mesh` names nothing known).
  const MeshData& meshData() const;

  ShapeKey shapeKey() const override;
  std::unique_ptr<btCollisionShape> CreateShape(const vec3& scale) const override;
  MeshData LocalMesh() const override;

 private:
  void Resolve() const;
  mutable MeshData data_;
  mutable std::string resolvedName_;
  mutable const Model* resolvedModel_ = nullptr;
  mutable int resolvedIndex_ = 0;
  mutable bool resolved_ = false;
  bool explicit_ = false;
  int generation_ = 0;
};

}  // namespace bh
