/*
 * Builds live objects from scene and template JSON. Each entry point keeps the same order:
 * BuildObject creates the tree and applies its fields, the context's fixups then resolve
 * references, and waking comes last so that components start in a complete, wired tree. Content
 * errors go to the LoadContext and cost only the field, component or object concerned. A nested
 * template gets a context of its own, while templateStack_ lists the templates under construction,
 * so that one cannot contain itself.
 */
#include "platform/core/SceneBuilder.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneAsset.h"

namespace bh {

namespace fs = std::filesystem;

namespace {

using nlohmann::json;

// Exists for its initialiser, which registers both loaders. What they throw is caught in
// Resources::LoadAny, which reports the message and returns null.
const bool kCoreLoaders = [] {
  Resources::RegisterLoader<Prefab>("", ".prefab.json", [](const fs::path& f, const std::string&, Resources&) {
    auto p = std::make_shared<Prefab>();
    p->root = JsonFile::Read(f);
    if (!p->root.is_object()) throw std::runtime_error("a template must be one JSON object");
    return std::shared_ptr<Resource>(p);
  });
  Resources::RegisterLoader<SceneAsset>("scenes/", ".scene.json", [](const fs::path& f, const std::string&, Resources&) {
    auto s = std::make_shared<SceneAsset>();
    s->doc = JsonFile::Read(f);
    if (!s->doc.is_object()) throw std::runtime_error("a scene must be a JSON object with an \"objects\" list");
    if (auto o = s->doc.find("objects"); o != s->doc.end() && !o->is_array())
      throw std::runtime_error("\"objects\" must be a list");
    if (auto st = s->doc.find("settings"); st != s->doc.end() && !st->is_object())
      throw std::runtime_error("\"settings\" must be an object");
    return std::shared_ptr<Resource>(s);
  });
  return true;
}();

// A member of a content object, type-checked: null when absent, FieldError naming
// the path when present with another type.
const json* Member(const json& j, const char* key, json::value_t type, const char* expected, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return nullptr;
  // The JSON parser stores 5 as unsigned and -5 as signed, so a request for an integer has to
  // accept both kinds.
  const bool ok = it->type() == type ||
                  (type == json::value_t::number_integer && it->type() == json::value_t::number_unsigned);
  if (!ok) throw FieldError(where + "." + key + ": expected " + expected);
  // Points into j, so it must not be used after the document is gone.
  return &*it;
}

std::optional<std::string> Text(const json& j, const char* key, const std::string& where) {
  const json* v = Member(j, key, json::value_t::string, "a text", where);
  return v ? std::optional<std::string>(v->get<std::string>()) : std::nullopt;
}

const json* List(const json& j, const char* key, const std::string& where) {
  return Member(j, key, json::value_t::array, "a list", where);
}

int LayerOf(const json& l, const std::string& where) {
  // Stays -1 for a value that is neither text nor a whole number from 0 to 31, so 32 or 2.5 ends
  // in the FieldError below.
  int layer = -1;
  if (l.is_string()) layer = Layers::FromName(l.get<std::string>());
  else if (l.is_number_integer() && l.get<int64_t>() >= 0 && l.get<int64_t>() <= 31) layer = int(l.get<int64_t>());
  if (layer < 0 || layer > 31) throw FieldError(where + ".layer: unknown layer " + l.dump());
  return layer;
}

}  // namespace

// Turns an exception into a context error and returns false, so a caller can drop one step and go
// on with the next. Whatever fn did before it threw stays done.
bool SceneBuilder::Guarded(LoadContext& ctx, const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    ctx.Error(e.what());
    return false;
  }
}

void SceneBuilder::ApplyFields(const json& fields, Component* c, const ComponentRegistry::TypeInfo& info,
                               LoadContext& ctx, const std::string& where) {
  // Starts with the quote that closes the field name, so the message reads: unknown field "speed"
  // of Mover on Player.
  const std::string of = "\" of " + c->typeName_ + " on " + c->gameObject()->name();
  for (auto& [k, v] : fields.items()) {
    const auto* setter = info.FindField(k);
    if (!setter) {
      ctx.Error(where + ": unknown field \"" + k + of);
      continue;
    }
    // Each field has its own try, so one bad value leaves the remaining fields to be applied.
    try {
      (*setter)(*c, v, ctx);
    } catch (const std::exception& e) {
      ctx.Error(where + ": field \"" + k + of + ": " + e.what());
    }
  }
}

void SceneBuilder::ApplyComponent(const json& cj, GameObject* obj, LoadContext& ctx, const std::string& where) {
  if (!cj.is_object()) throw FieldError(where + ": a component must be a JSON object");
  std::string type = Text(cj, "type", where).value_or("");
  const auto* info = ComponentRegistry::Find(type);
  if (!info) throw FieldError(where + ": unknown component type \"" + type + "\" on " + obj->name());
  // The optional members are type-checked before the component is created, so a wrong type here
  // throws while the object is still untouched.
  const json* enabled = Member(cj, "enabled", json::value_t::boolean, "true or false", where);
  auto id = Text(cj, "id", where);
  const json* fields = Member(cj, "fields", json::value_t::object, "an object", where);
  auto comp = info->create();
  comp->typeName_ = type;
  if (enabled) comp->enabled_ = enabled->get<bool>();
  Component* c = obj->AddComponentInstance(std::move(comp), false);
  // Recorded before the fields are applied, so references can find the component even if some of
  // its fields fail. A repeated id replaces the earlier entry.
  if (id) ctx.components[*id] = c;
  if (fields) ApplyFields(*fields, c, *info, ctx, where + ".fields");
}

void SceneBuilder::ApplyComponents(const json& j, GameObject* obj, LoadContext& ctx, const std::string& where) {
  const json* list = nullptr;
  // Leaves both when the list has the wrong type, which Guarded has recorded, and when it is
  // simply absent.
  if (!Guarded(ctx, [&] { list = List(j, "components", where); }) || !list) return;
  for (std::size_t i = 0; i < list->size(); ++i)
    Guarded(ctx, [&] { ApplyComponent((*list)[i], obj, ctx, where + ".components[" + std::to_string(i) + "]"); });
}

GameObject* SceneBuilder::FromTemplate(const json& ref, Transform* parent, LoadContext& ctx, const std::string& where,
                                       int depth) {
  auto prefab = ref.is_string() ? engine_.resources().Load<Prefab>(ref.get<std::string>()) : nullptr;
  if (!prefab) {
    ctx.Error(where + ".prefab: template " + ref.dump() + " not found");
    return nullptr;
  }
  // A template that nests itself, directly or through others, would never end.
  const std::string& path = prefab->path;
  // If A nests B and B nests A, the stack holds A and B when A comes up again, and the build of
  // that branch stops here.
  if (std::find(templateStack_.begin(), templateStack_.end(), path) != templateStack_.end()) {
    ctx.Error(where + ": template " + path + " contains itself");
    return nullptr;
  }
  // The template's ids are its own; its references resolve inside it.
  LoadContext inner{&engine_, &engine_.resources(), path, {}, {}, {}, 0};
  templateStack_.push_back(path);
  // Entering a template uses up a level too, so chains of templates also count towards kMaxDepth.
  GameObject* obj = BuildObject(prefab->root, parent, inner, "root", depth + 1);
  templateStack_.pop_back();
  // Must run before returning: inner is local, and fixups such as those of MethodBinding hold a
  // reference to it.
  for (auto& f : inner.fixups) f();
  return obj;
}

// Also runs over a finished template instance, with the members of the entry that refers to it. An
// absent member therefore has to leave the object alone: an entry with just a name keeps the
// template's position, rotation and scale.
void SceneBuilder::ApplyObjectFields(const json& j, GameObject* obj, LoadContext& ctx, const std::string& where) {
  auto field = [&](auto fn) { Guarded(ctx, fn); };
  field([&] { if (auto n = Text(j, "name", where)) obj->SetName(*n); });
  field([&] { if (auto t = Text(j, "tag", where)) obj->SetTag(*t); });
  field([&] { if (auto l = j.find("layer"); l != j.end()) obj->SetLayer(LayerOf(*l, where)); });
  Transform* t = obj->transform();
  // The type of value selects the FieldCodec, and apply runs only after a successful read, so a
  // malformed position leaves the current one in place. The inner catch puts the member's path in
  // front of the codec's message.
  auto transformPart = [&](const char* key, auto value, auto apply) {
    field([&] {
      auto it = j.find(key);
      if (it == j.end()) return;
      try {
        FieldCodec<decltype(value)>::Read(*it, value, ctx);
      } catch (const std::exception& e) {
        throw FieldError(where + "." + key + ": " + e.what());
      }
      apply(value);
    });
  };
  transformPart("position", vec3(0), [&](vec3 p) { t->SetLocalPosition(p); });
  transformPart("rotation", quat(1, 0, 0, 0), [&](quat r) { t->SetLocalRotation(r); });
  transformPart("scale", vec3(1), [&](vec3 s) { t->SetLocalScale(s); });
  field([&] {
    if (const json* a = Member(j, "active", json::value_t::boolean, "true or false", where)) obj->SetActive(a->get<bool>());
  });
  // For a template instance this is the outer context, so the surrounding content reaches the
  // instance by the id on its own entry, not by one written inside the template.
  field([&] { if (auto id = Text(j, "id", where)) ctx.objects[*id] = obj; });
}

GameObject* SceneBuilder::BuildObject(const json& j, Transform* parent, LoadContext& ctx, const std::string& where,
                                      int depth) {
  if (!j.is_object()) {
    ctx.Error(where + ": an object must be a JSON object");
    return nullptr;
  }
  // Content nests a few levels; the cap keeps a hostile file from using up the stack.
  if (depth > kMaxDepth) {
    // The root has depth 0, so an object at exactly kMaxDepth is still built.
    ctx.Error(where + ": objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
    return nullptr;
  }
  GameObject* obj = nullptr;
  if (auto p = j.find("prefab"); p != j.end()) {
    // The instance comes back with its own components and children; those listed in this entry are
    // added to them below.
    obj = FromTemplate(*p, parent, ctx, where, depth);
    if (!obj) return nullptr;
  } else {
    obj = engine_.CreateGameObject("GameObject", nullptr);
    obj->loading_ = true;
    if (parent) obj->transform()->SetParent(parent, false);
  }
  obj->loading_ = true;
  ApplyObjectFields(j, obj, ctx, where);
  ApplyComponents(j, obj, ctx, where);
  const json* children = nullptr;
  // The result of each child is ignored, so one that fails is left out and its siblings are still
  // built.
  if (Guarded(ctx, [&] { children = List(j, "children", where); }) && children)
    for (std::size_t i = 0; i < children->size(); ++i)
      BuildObject((*children)[i], obj->transform(), ctx, where + ".children[" + std::to_string(i) + "]", depth + 1);
  return obj;
}

void SceneBuilder::Wake(GameObject* root) {
  if (root) root->WakeComponents();
}

GameObject* SceneBuilder::Build(const nlohmann::json& j, Transform* parent, const std::string& source) {
  LoadContext ctx{&engine_, &engine_.resources(), source, {}, {}, {}, 0};
  GameObject* root = BuildObject(j, parent, ctx, "root", 0);
  // Fixups wait for the whole tree, so a reference may name an object that comes later in the
  // file.
  for (auto& f : ctx.fixups) f();
  Wake(root);
  return root;
}

GameObject* SceneBuilder::Instantiate(const Prefab& prefab, std::optional<vec3> position, std::optional<quat> rotation,
                                Transform* parent) {
  LoadContext ctx{&engine_, &engine_.resources(), prefab.path, {}, {}, {}, 0};
  // BuildObject is called directly here, without FromTemplate, so the path has to be pushed by
  // hand for a template nesting itself to be caught at the first level.
  templateStack_.push_back(prefab.path);
  GameObject* root = BuildObject(prefab.root, parent, ctx, "root", 0);
  templateStack_.pop_back();
  if (!root) return nullptr;
  // Replaces the placement given in the template, and does so before Wake so that components start
  // at the final position.
  if (position) root->transform()->SetPosition(*position);
  if (rotation) root->transform()->SetRotation(*rotation);
  for (auto& f : ctx.fixups) f();
  Wake(root);
  return root;
}

void SceneBuilder::BuildScene(const SceneAsset& scene) {
  LoadContext ctx{&engine_, &engine_.resources(), "scenes/" + scene.path, {}, {}, {}, 0};
  // Held as Ref because waking one root may destroy another; the destroyed one then reads empty
  // and is skipped below.
  std::vector<Ref<GameObject>> roots;
  const auto objects = scene.doc.find("objects");
  if (objects != scene.doc.end() && objects->is_array())
    for (std::size_t i = 0; i < objects->size(); ++i)
      roots.emplace_back(BuildObject((*objects)[i], nullptr, ctx, "objects[" + std::to_string(i) + "]", 0));
  // One context serves all roots, so references can cross between them, and all are resolved
  // before the first root wakes.
  for (auto& f : ctx.fixups) f();
  for (auto& r : roots)
    if (r) Wake(r.Get());
}

}  // namespace bh
