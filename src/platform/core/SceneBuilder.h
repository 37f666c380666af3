#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/MathUtil.h"

namespace bh {

class Engine;
class GameObject;
class Prefab;
class SceneAsset;
class Transform;
struct LoadContext;

// Builds object trees from scene and template JSON: objects first, then
// fields and local references, and only then Awake/OnEnable, so every hook
// sees a complete tree.
class SceneBuilder {
 public:
  explicit SceneBuilder(Engine& engine) : engine_(engine) {}
  GameObject* Build(const nlohmann::json& objectJson, Transform* parent, const std::string& source);
  GameObject* Instantiate(const Prefab& prefab, std::optional<vec3> position, std::optional<quat> rotation,
                          Transform* parent);
  void BuildScene(const SceneAsset& scene);

 private:
  GameObject* BuildObject(const nlohmann::json& j, Transform* parent, LoadContext& ctx);
  void ApplyComponents(const nlohmann::json& j, GameObject* obj, LoadContext& ctx);
  static void Wake(GameObject* root);
  Engine& engine_;
  std::vector<std::string> templateStack_;  // templates being built, outermost first
};

}  // namespace bh
