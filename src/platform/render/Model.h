#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/MathUtil.h"
#include "platform/core/MeshData.h"
#include "platform/core/Resources.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Material.h"

namespace bh {

// A glTF 2.0 model (NAME.gltf), converted to our left-handed axes (X mirrored).
// Each glTF mesh is one MeshData whose primitives are its submeshes.
class Model : public Resource {
 public:
  struct Node {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    vec3 position{0};
    quat rotation{1, 0, 0, 0};
    vec3 scale{1};
    int mesh = -1;
    int skin = -1;
  };
  struct Skin {
    std::vector<int> joints;               // node indices
    std::vector<glm::mat4> inverseBind;    // one per joint
  };

  std::vector<MeshData> meshes;
  // Material of each submesh of each mesh, from the file (colour only).
  std::vector<std::vector<std::shared_ptr<Material>>> meshMaterials;
  std::vector<Node> nodes;
  std::vector<int> roots;
  std::vector<Skin> skins;
  std::vector<std::shared_ptr<AnimationClip>> animations;

  // Parses a .gltf file; throws std::runtime_error when it cannot be read.
  static std::shared_ptr<Model> LoadFile(const std::string& file);
  // The same from the file's text (buffers embedded as data URIs).
  static std::shared_ptr<Model> LoadText(const std::string& text);
  static constexpr std::size_t kMaxFileBytes = 64u << 20;
  int FindNode(const std::string& name) const;
  // First node showing `mesh`, or -1.
  int NodeOfMesh(int mesh) const;
  std::shared_ptr<AnimationClip> FindAnimation(const std::string& name) const;
};

}  // namespace bh
