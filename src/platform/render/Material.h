#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/FieldCodec.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Resources.h"
#include "platform/render/Texture.h"

namespace bh {

// How a surface is drawn (NAME.mat.json or made in code):
//   {"color": "#rrggbb" | "#rrggbbaa", "texture": "Path/To/Image", "transparent": false, "unlit": false,
//    "normalMap": "Path/To/Image", "roughnessMap": "Path/To/Image", "roughness": 0.8,
//    "emission": "#rrggbb", "worldUv": 0.5, "filter": "nearest" | "linear"}
// Colours are as seen on screen (sRGB). `worldUv` > 0 maps the textures by the
// world position on the face's main axis (tiles a metre), so level boxes of any
// size need no hand UVs.
class Material : public Resource {
 public:
  static std::shared_ptr<Material> Create(vec4 color, bool unlit = false);
  // Reads a material description; unknown or wrong values throw FieldError.
  static std::shared_ptr<Material> FromJson(const nlohmann::json& j, Resources& resources);

  vec4 color{1, 1, 1, 1};
  std::shared_ptr<Texture> texture;
  std::shared_ptr<Texture> normalMap;     // tangent-space normals, drawn when the quality allows
  std::shared_ptr<Texture> roughnessMap;  // grey: white = rough; scales `roughness`
  float roughness = 0.8f;                 // 0 = mirror-like highlight, 1 = none
  vec4 emission{0, 0, 0, 1};              // glows with this colour, unlit and unfogged
  float worldUv = 0;
  bool smooth = false;       // "filter": "linear": filtered and mipmapped, not pixel art
  bool transparent = false;  // alpha blended, drawn after opaque geometry
  bool unlit = false;        // colour as is, no light (fog still applies)
  std::string name;

  bool emissive() const { return emission.r > 0 || emission.g > 0 || emission.b > 0; }
};

// Material fields take a resource path or an inline description object.
template <> struct FieldCodec<std::shared_ptr<Material>> {
  static void Read(const nlohmann::json& j, std::shared_ptr<Material>& out, LoadContext& ctx);
};

}  // namespace bh
