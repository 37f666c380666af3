/*
 * Turns material JSON into Material objects, from .mat.json files through a loader registered with
 * Resources or from objects written inline in other content. Both ways end in FromJson, so the
 * same keys, defaults and range checks hold for each.
 */
#include "platform/render/Material.h"

#include <fstream>
#include <stdexcept>
#include <nlohmann/json.hpp>

#include "platform/core/ReadIf.h"

namespace bh {

namespace {
// The constant exists for its initialiser, which registers the loader during static
// initialisation.
const bool kMaterialLoader = [] {
  Resources::RegisterLoader<Material>("", ".mat.json", [](const std::filesystem::path& file, const std::string& path,
                                                          Resources& res) {
    std::ifstream in(file);
    // Parsing without exceptions yields a discarded value on bad input, tested next.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) throw std::runtime_error("malformed JSON");
    auto m = Material::FromJson(j, res);
    // Replaces any "name" from the JSON: "props/door.mat.json" gives "door.mat.json".
    m->name = std::filesystem::path(path).filename().string();
    return std::shared_ptr<Resource>(m);
  });
  return true;
}();

void ReadLook(const nlohmann::json& j, Material& m, LoadContext& ctx) {
  ReadIf(j, "normalMap", m.normalMap, ctx);
  ReadIf(j, "roughnessMap", m.roughnessMap, ctx);
  ReadIf(j, "roughness", m.roughness, ctx);
  ReadIf(j, "emission", m.emission, ctx);
  ReadIf(j, "worldUv", m.worldUv, ctx);
  // Written as a negated range so that NaN fails too.
  if (!(m.roughness >= 0 && m.roughness <= 1)) throw FieldError("roughness must be 0 to 1");
  if (!(m.worldUv >= 0 && m.worldUv <= 100)) throw FieldError("worldUv must be 0 to 100 tiles a metre");
  if (j.contains("filter")) {
    if (j["filter"] != "linear" && j["filter"] != "nearest") throw FieldError("filter must be \"linear\" or \"nearest\"");
    m.smooth = j["filter"] == "linear";
  }
}

}  // namespace

std::shared_ptr<Material> Material::Create(vec4 color, bool unlit) {
  auto m = std::make_shared<Material>();
  m->color = color;
  m->unlit = unlit;
  return m;
}

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& j, Resources& resources) {
  if (!j.is_object()) throw FieldError("a material must be a JSON object");
  LoadContext ctx;
  ctx.resources = &resources;
  auto m = std::make_shared<Material>();
  // An absent key keeps the member's default.
  if (j.contains("color")) FieldCodec<vec4>::Read(j["color"], m->color, ctx);
  if (j.contains("texture")) FieldCodec<std::shared_ptr<Texture>>::Read(j["texture"], m->texture, ctx);
  if (j.contains("transparent")) FieldCodec<bool>::Read(j["transparent"], m->transparent, ctx);
  if (j.contains("unlit")) FieldCodec<bool>::Read(j["unlit"], m->unlit, ctx);
  if (j.contains("name")) FieldCodec<std::string>::Read(j["name"], m->name, ctx);
  ReadLook(j, *m, ctx);
  return m;
}

void FieldCodec<std::shared_ptr<Material>>::Read(const nlohmann::json& j, std::shared_ptr<Material>& out,
                                                 LoadContext& ctx) {
  // Null clears the field, a string loads by path, and anything else builds a separate Material,
  // which throws unless it is an object.
  if (j.is_null()) out.reset();
  else if (j.is_string()) out = ctx.resources->Load<Material>(j.get<std::string>());
  else out = Material::FromJson(j, *ctx.resources);
}

}  // namespace bh
