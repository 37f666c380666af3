#pragma once
#include <vector>

#include "platform/render/Renderer.h"

namespace bh {

// A mesh bent by a skeleton: the model's skin joints become child objects
// (made at Awake unless objects of those names already exist below this one)
// that an Animator or code moves. Material slots are ordered, one a submesh.
class SkinnedMeshRenderer : public Renderer {
 public:
  void Awake() override;

  // Joint objects in the skin's order; empty for a mesh without a skin.
  const std::vector<Ref<Transform>>& bones() const { return bones_; }
  // Sets the model and makes its joint objects at once.
  void SetModel(std::shared_ptr<Model> m);
  // Finds or creates the joint objects for the current model.
  void EnsureBones();

  Bounds bounds() override;
  const std::vector<glm::mat4>& jointMatrices() override;

 private:
  const Model::Skin* skin() const;
  void BuildJointBounds(const MeshData& m);
  Transform* FindOrCreateNode(int node);

  std::vector<Ref<Transform>> bones_;
  const Model* bonesFor_ = nullptr;
  std::vector<glm::mat4> joints_;
  std::vector<Bounds> jointBounds_;  // bind-pose box of the vertices each joint moves most
  std::vector<bool> jointHasVerts_;
  const MeshData* jointBoundsOf_ = nullptr;
};

}  // namespace bh
