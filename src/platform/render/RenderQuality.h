#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace bh {

class Settings;

// Which costly parts of the look are on, for the whole run. Chosen in
// settings.json by "render_quality" (a preset name under "render_presets");
// single "render_<field>" keys (e.g. --set render_shadows=false) override the
// preset. The "low" preset draws the way the renderer always did. A plain
// RenderQuality has every part on except the ones priced out on software
// rasterisers (multisampling, anisotropy); settings.json's presets choose.
class RenderQuality {
 public:
  bool shadows = true;         // sun shadow map (the scene decides distance and strength)
  int shadowMapSize = 1024;    // texels a side
  int lightsPerObject = 4;     // point and spot lights lighting one object, 0 = none
  bool bakedLights = true;     // static lamps' light from the level meshes' vertices (else lit per pixel)
  bool vertexLights = false;   // point and spot lights summed per vertex, not per pixel (no relief from them)
  bool linearLighting = true;  // light in linear space, tone map, sRGB output, sun specular
  bool normalMaps = true;
  bool sky = true;             // gradient sky that the fog blends into
  // Both cost more than they save on a software rasteriser: off unless asked for.
  int msaa = 0;                // samples for window cameras; 0 or 1 = off
  int maxPixels = 0;           // window cameras draw at most this many pixels, scaled up; 0 = the window's
  bool mipmaps = true;
  // Normal and roughness maps mipmapped too; else sampled from their full
  // image (a software rasteriser pays about as much for one mipmapped sample
  // as for the rest of a pixel's lighting).
  bool mapMipmaps = true;
  // Images drawn without mipmaps fade with distance to their mean colour
  // (normal maps to flat) where they would shimmer.
  bool distanceFade = true;
  int anisotropy = 1;          // 1 = off; capped by the driver (costly on software rasterisers)
  bool culling = true;         // drop objects outside the view
  bool instancing = true;      // one draw call for objects sharing mesh, surface and lights
  // Indices an instanced draw takes at most, 0 = no limit: a software
  // rasteriser shades a draw's vertices into one buffer, and past ~32k
  // indices each vertex costs about twice as much (llvmpipe, measured).
  int instanceBatchIndices = 16384;
  // Draw calls sent between flushes, 0 = none: a software rasteriser draws
  // nothing until a flush, so the first part of a frame is drawn on its
  // threads while the rest is still being sent (and shaded per vertex).
  int flushDraws = 24;

  static constexpr int kMaxLights = 4;

  static RenderQuality Low();
  // Built-in presets: "default" and "low"; any other name is the default.
  static RenderQuality Preset(const std::string& name);
  // The preset named by the settings, its fields from "render_presets" (where
  // more presets may be listed), then the single keys. Wrong types or ranges
  // and unknown names are logged and keep the preset's value.
  static RenderQuality FromSettings(const Settings& s);
  // Reads the fields present in `j` (a preset object); `where` names it in errors.
  void Apply(const nlohmann::json& j, const std::string& where);

  bool operator==(const RenderQuality&) const = default;
};

}  // namespace bh
