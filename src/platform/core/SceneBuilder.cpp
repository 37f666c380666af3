#include "platform/core/SceneBuilder.h"

#include <algorithm>
#include <fstream>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneAsset.h"

namespace bh {

namespace fs = std::filesystem;

namespace {

nlohmann::json ReadJsonFile(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot open " + file.string());
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(std::string("malformed JSON: ") + e.what());
  }
}

const bool kCoreLoaders = [] {
  Resources::RegisterLoader<Prefab>("", ".prefab.json", [](const fs::path& f, const std::string&, Resources&) {
    auto p = std::make_shared<Prefab>();
    p->root = ReadJsonFile(f);
    if (!p->root.is_object()) throw std::runtime_error("a template must be one JSON object");
    return std::shared_ptr<Resource>(p);
  });
  Resources::RegisterLoader<SceneAsset>("scenes/", ".scene.json", [](const fs::path& f, const std::string&, Resources&) {
    auto s = std::make_shared<SceneAsset>();
    s->doc = ReadJsonFile(f);
    if (!s->doc.is_object() || !s->doc.value("objects", nlohmann::json::array()).is_array())
      throw std::runtime_error("a scene must be a JSON object with an \"objects\" list");
    return std::shared_ptr<Resource>(s);
  });
  return true;
}();

}  // namespace


void SceneBuilder::ApplyComponents(const nlohmann::json& j, GameObject* obj, LoadContext& ctx) {
  if (!j.contains("components")) return;
  const auto& list = j["components"];
  if (!list.is_array()) {
    ctx.Error("\"components\" of " + obj->name() + " must be a list");
    return;
  }
  for (const auto& cj : list) {
    std::string type = cj.is_object() ? cj.value("type", "") : "";
    const auto* info = ComponentRegistry::Find(type);
    if (!info) {
      ctx.Error("unknown component type \"" + type + "\" on " + obj->name());
      continue;
    }
    auto comp = info->create();
    comp->typeName_ = type;
    if (cj.contains("enabled") && cj["enabled"].is_boolean()) comp->enabled_ = cj["enabled"].get<bool>();
    Component* c = obj->AddComponentInstance(std::move(comp), false);
    if (cj.contains("id") && cj["id"].is_string()) ctx.components[cj["id"].get<std::string>()] = c;
    if (!cj.contains("fields")) continue;
    if (!cj["fields"].is_object()) {
      ctx.Error("\"fields\" of " + type + " must be an object");
      continue;
    }
    for (auto& [k, v] : cj["fields"].items()) {
      const auto* setter = info->FindField(k);
      if (!setter) {
        ctx.Error("unknown field \"" + k + "\" of " + type + " on " + obj->name());
        continue;
      }
      try {
        (*setter)(*c, v, ctx);
      } catch (const std::exception& e) {
        ctx.Error("field \"" + k + "\" of " + type + " on " + obj->name() + ": " + e.what());
      }
    }
  }
}

GameObject* SceneBuilder::BuildObject(const nlohmann::json& j, Transform* parent, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error("an object must be a JSON object");
    return nullptr;
  }
  GameObject* obj = nullptr;
  if (j.contains("prefab")) {
    auto prefab = j["prefab"].is_string() ? engine_.resources().Load<Prefab>(j["prefab"].get<std::string>()) : nullptr;
    if (!prefab) {
      ctx.Error("template " + j["prefab"].dump() + " not found");
      return nullptr;
    }
    // A template that nests itself, directly or through others, would never end.
    const std::string& path = prefab->path;
    if (std::find(templateStack_.begin(), templateStack_.end(), path) != templateStack_.end()) {
      ctx.Error("template " + path + " contains itself");
      return nullptr;
    }
    // The template's ids are its own; its references resolve inside it.
    LoadContext inner{&engine_, &engine_.resources(), path, {}, {}, {}, 0};
    templateStack_.push_back(path);
    obj = BuildObject(prefab->root, parent, inner);
    templateStack_.pop_back();
    for (auto& f : inner.fixups) f();
    if (!obj) return nullptr;
  } else {
    obj = engine_.CreateGameObject(j.value("name", "GameObject"), nullptr);
    obj->loading_ = true;
    if (parent) obj->transform()->SetParent(parent, false);
  }
  obj->loading_ = true;
  try {
    if (j.contains("name")) obj->SetName(j["name"].get<std::string>());
    if (j.contains("tag")) obj->SetTag(j["tag"].get<std::string>());
    if (j.contains("layer")) {
      const auto& l = j["layer"];
      int layer = l.is_string() ? Layers::FromName(l.get<std::string>()) : l.get<int>();
      if (layer < 0 || layer > 31) ctx.Error("unknown layer " + l.dump() + " on " + obj->name());
      else obj->SetLayer(layer);
    }
    Transform* t = obj->transform();
    if (j.contains("position")) { vec3 p; FieldCodec<vec3>::Read(j["position"], p, ctx); t->SetLocalPosition(p); }
    if (j.contains("rotation")) { quat r; FieldCodec<quat>::Read(j["rotation"], r, ctx); t->SetLocalRotation(r); }
    if (j.contains("scale")) { vec3 s; FieldCodec<vec3>::Read(j["scale"], s, ctx); t->SetLocalScale(s); }
    if (j.contains("active")) obj->SetActive(j["active"].get<bool>());
  } catch (const std::exception& e) {
    ctx.Error("object " + obj->name() + ": " + e.what());
  }
  if (j.contains("id") && j["id"].is_string()) ctx.objects[j["id"].get<std::string>()] = obj;
  ApplyComponents(j, obj, ctx);
  if (j.contains("children") && j["children"].is_array())
    for (const auto& cj : j["children"]) BuildObject(cj, obj->transform(), ctx);
  return obj;
}

void SceneBuilder::Wake(GameObject* root) {
  if (root) root->WakeComponents();
}

GameObject* SceneBuilder::Build(const nlohmann::json& j, Transform* parent, const std::string& source) {
  LoadContext ctx{&engine_, &engine_.resources(), source, {}, {}, {}, 0};
  GameObject* root = BuildObject(j, parent, ctx);
  for (auto& f : ctx.fixups) f();
  Wake(root);
  return root;
}

GameObject* SceneBuilder::Instantiate(const Prefab& prefab, std::optional<vec3> position, std::optional<quat> rotation,
                                Transform* parent) {
  LoadContext ctx{&engine_, &engine_.resources(), prefab.path, {}, {}, {}, 0};
  templateStack_.push_back(prefab.path);
  GameObject* root = BuildObject(prefab.root, parent, ctx);
  templateStack_.pop_back();
  if (!root) return nullptr;
  if (position) root->transform()->SetPosition(*position);
  if (rotation) root->transform()->SetRotation(*rotation);
  for (auto& f : ctx.fixups) f();
  Wake(root);
  return root;
}

void SceneBuilder::BuildScene(const SceneAsset& scene) {
  LoadContext ctx{&engine_, &engine_.resources(), "scenes/" + scene.path, {}, {}, {}, 0};
  std::vector<Ref<GameObject>> roots;
  const auto objects = scene.doc.find("objects");
  if (objects != scene.doc.end() && objects->is_array())
    for (const auto& oj : *objects) roots.emplace_back(BuildObject(oj, nullptr, ctx));
  for (auto& f : ctx.fixups) f();
  for (auto& r : roots)
    if (r) Wake(r.Get());
}

}  // namespace bh
