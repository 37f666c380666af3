#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/MathUtil.h"

namespace bh {

class Component;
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

 // Objects nested deeper than this (children and templates) are refused.
  static constexpr int kMaxDepth = 64;

 private:
  // `where` is the path inside the file ("objects[2].children[0]") for messages.
  GameObject* BuildObject(const nlohmann::json& j, Transform* parent, LoadContext& ctx, const std::string& where,
                          int depth);
  GameObject* FromTemplate(const nlohmann::json& ref, Transform* parent, LoadContext& ctx, const std::string& where,
                           int depth);
  void ApplyObjectFields(const nlohmann::json& j, GameObject* obj, LoadContext& ctx, const std::string& where);
  void ApplyComponents(const nlohmann::json& j, GameObject* obj, LoadContext& ctx, const std::string& where);
  void ApplyComponent(const nlohmann::json& cj, GameObject* obj, LoadContext& ctx, const std::string& where);
  void ApplyFields(const nlohmann::json& fields, Component* c, const ComponentRegistry::TypeInfo& info,
                   LoadContext& ctx, const std::string& where);
  // Runs fn; a thrown error becomes a load error of ctx (false).
  static bool Guarded(LoadContext& ctx, const std::function<void()>& fn);
  static void Wake(GameObject* root);
  Engine& engine_;
  std::vector<std::string> templateStack_;  // templates being built, outermost first
};

}  // namespace bh
