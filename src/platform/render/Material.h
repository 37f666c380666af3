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
//   {"color": "#rrggbb" | "#rrggbbaa", "texture": "Path/To/Image", "transparent": false, "unlit": false}
class Material : public Resource {
 public:
  static std::shared_ptr<Material> Create(vec4 color, bool unlit = false);
  // Reads a material description; unknown or wrong values throw FieldError.
  static std::shared_ptr<Material> FromJson(const nlohmann::json& j, Resources& resources);

  vec4 color{1, 1, 1, 1};
  std::shared_ptr<Texture> texture;
  bool transparent = false;  // alpha blended, drawn after opaque geometry
  bool unlit = false;        // colour as is, no light (fog still applies)
  std::string name;
};

// Material fields take a resource path or an inline description object.
template <> struct FieldCodec<std::shared_ptr<Material>> {
  static void Read(const nlohmann::json& j, std::shared_ptr<Material>& out, LoadContext& ctx);
};

}  // namespace bh
