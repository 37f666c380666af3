#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/MeshData.h"
#include "platform/render/Material.h"
#include "platform/render/Model.h"

namespace bh {

// What every drawn mesh shares: where the mesh comes from (a built-in shape by
// name, or a mesh of a Model), its ordered material slots (one a submesh) and
// its world bounds. Bounds work headless too: physics and items use them.
class Renderer : public Component {
 public:
  // Content fields.
  std::string mesh;                 // "box", "sphere", "capsule", "cylinder", "plane", "quad"
  std::shared_ptr<Model> model;     // or a mesh of this model
  int meshIndex = 0;
  std::vector<std::shared_ptr<Material>> sharedMaterials;  // empty: the model's own materials
  int sortingOrder = 0;             // transparent draw order before distance

  // The mesh drawn; null when none is set or it cannot be found (logged once).
  std::shared_ptr<const MeshData> sharedMesh();
  void SetMesh(std::shared_ptr<const MeshData> m);

  const std::vector<std::shared_ptr<Material>>& materials() const { return sharedMaterials; }
  void SetMaterials(std::vector<std::shared_ptr<Material>> list) { sharedMaterials = std::move(list); }
  std::shared_ptr<Material> material() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
  void SetMaterial(std::shared_ptr<Material> m);
  // Material of submesh i: slot i, the last slot for extra submeshes, or the model's own.
  std::shared_ptr<Material> MaterialFor(std::size_t submesh) const;

  // World axis-aligned box around the drawn mesh; empty (zero size at the
  // object's position) when there is no mesh.
  virtual Bounds bounds();
  // Object-to-world matrix used for drawing.
  virtual glm::mat4 drawMatrix() const;
  // Skinning matrices (mesh space); empty for rigid meshes.
  virtual const std::vector<glm::mat4>& jointMatrices() { return noJoints_; }

 protected:
  std::shared_ptr<const MeshData> resolved_;
  std::string resolvedName_;
  const Model* resolvedModel_ = nullptr;
  int resolvedIndex_ = -1;
  bool custom_ = false;
  std::vector<glm::mat4> noJoints_;
  // Mesh-space box of the resolved mesh, kept for the mesh it was made from.
  const Bounds& meshBounds(const std::shared_ptr<const MeshData>& m);

 private:
  const MeshData* boundsOf_ = nullptr;
  Bounds meshBounds_;
  void Resolve();
};

// Transforms a local box by a matrix into a world axis-aligned box.
Bounds TransformBounds(const Bounds& local, const glm::mat4& m);

}  // namespace bh
