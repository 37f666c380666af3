/*
 * Works out the render options for a run from the settings. FromSettings starts with a built-in
 * preset, lays the matching entry of "render_presets" over it and then the single "render_" keys,
 * so the later source wins. Both layers go through Apply, which checks each field separately: a
 * bad value is logged and the earlier one stays.
 */
#include "platform/render/RenderQuality.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace bh {

namespace {

void ReadBool(const nlohmann::json& j, const char* key, bool& out, const std::string& where) {
  if (!j.contains(key)) return;
  if (j[key].is_boolean()) out = j[key].get<bool>();
  else Log::Error(where + "." + key + ": expected true or false");
}

// Both limits are inclusive, and a missing key leaves out alone without a message.
void ReadInt(const nlohmann::json& j, const char* key, int& out, int lo, int hi, const std::string& where) {
  if (!j.contains(key)) return;
  const auto& v = j[key];
  // Compared as a double before the conversion, so a huge number cannot overflow the int.
  // Fractions inside the range are cut: 2.7 gives 2, while 8.5 with a limit of 8 is refused.
  if (v.is_number() && v.get<double>() >= lo && v.get<double>() <= hi) out = int(v.get<double>());
  else Log::Error(where + "." + key + ": expected a number from " + std::to_string(lo) + " to " + std::to_string(hi));
}

}  // namespace

// Starts from the defaults, so a field not set here, such as culling or instancing, stays as it is
// in a plain RenderQuality. A new costly field must be switched off here to keep this preset
// cheap.
RenderQuality RenderQuality::Low() {
  RenderQuality q;
  q.shadows = false;
  q.lightsPerObject = 0;
  q.bakedLights = false;
  q.linearLighting = false;
  q.normalMaps = false;
  q.sky = false;
  q.msaa = 0;
  q.maxPixels = 0;
  q.mipmaps = false;
  q.distanceFade = false;
  q.anisotropy = 1;
  return q;
}

RenderQuality RenderQuality::Preset(const std::string& name) {
  if (name == "low") return Low();
  return RenderQuality{};
}

// Keys it does not know are ignored without a message.
void RenderQuality::Apply(const nlohmann::json& j, const std::string& where) {
  if (!j.is_object()) {
    Log::Error(where + ": expected an object");
    return;
  }
  ReadBool(j, "shadows", shadows, where);
  ReadInt(j, "shadow_map_size", shadowMapSize, 128, 4096, where);
  ReadInt(j, "lights_per_object", lightsPerObject, 0, kMaxLights, where);
  ReadBool(j, "baked_lights", bakedLights, where);
  ReadBool(j, "vertex_lights", vertexLights, where);
  ReadBool(j, "linear_lighting", linearLighting, where);
  ReadBool(j, "normal_maps", normalMaps, where);
  ReadBool(j, "sky", sky, where);
  ReadInt(j, "msaa", msaa, 0, 8, where);
  ReadInt(j, "max_render_pixels", maxPixels, 0, 1 << 26, where);
  ReadBool(j, "mipmaps", mipmaps, where);
  ReadBool(j, "map_mipmaps", mapMipmaps, where);
  ReadBool(j, "distance_fade", distanceFade, where);
  ReadInt(j, "anisotropy", anisotropy, 1, 16, where);
  ReadBool(j, "culling", culling, where);
  ReadBool(j, "instancing", instancing, where);
  ReadInt(j, "instance_batch_indices", instanceBatchIndices, 0, 1 << 30, where);
  ReadInt(j, "flush_draws", flushDraws, 0, 100000, where);
}

RenderQuality RenderQuality::FromSettings(const Settings& s) {
  const std::string name = s.GetString("render_quality", "default");
  RenderQuality q = Preset(name);
  const nlohmann::json& all = s.values();
  // The tests run left to right, and each lookup needs the one before it: operator[] on a const
  // object requires the key to exist.
  const bool listed = all.contains("render_presets") && all["render_presets"].is_object() &&
                      all["render_presets"].contains(name);
  // Further presets ("high") are the default with the listed changes.
  if (listed) q.Apply(all["render_presets"][name], "settings.json: render_presets." + name);
  else if (name != "default" && name != "low")
    Log::Error("Render quality \"" + name + "\" is unknown; using \"default\"");
  // "render_shadows": false and the like, from the file or --set.
  nlohmann::json single = nlohmann::json::object();
  // rfind with position 0 tests for a prefix, and substr(7) removes it: "render_msaa" becomes
  // "msaa". The three excluded keys are not fields of RenderQuality.
  for (const auto& [key, value] : all.items())
    if (key.rfind("render_", 0) == 0 && key != "render_quality" && key != "render_presets" && key != "render_stats")
      single[key.substr(7)] = value;
  if (!single.empty()) q.Apply(single, "settings: render_");
  return q;
}

}  // namespace bh
