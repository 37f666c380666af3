/*
 * Reads lights from content and scores how strongly one reaches a box, with direction and position
 * taken from the object's transform.
 */
#include "platform/render/Light.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"

namespace bh {

// "directional" / "point" / "spot" in content.
template <> struct FieldCodec<Light::Type> {
  // Anything else, including a value that is not a string, throws and leaves `out` as it was.
  static void Read(const nlohmann::json& j, Light::Type& out, LoadContext&) {
    if (j == "directional") out = Light::Type::Directional;
    else if (j == "point") out = Light::Type::Point;
    else if (j == "spot") out = Light::Type::Spot;
    else throw FieldError("expected \"directional\", \"point\" or \"spot\"");
  }
};

BH_COMPONENT(Light) {
  r.Field("type", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("spotAngle", &Light::spotAngle)
      .Field("baked", &Light::baked);
}

vec3 Light::direction() const { return transform()->forward(); }

vec3 Light::position() const { return transform()->position(); }

float Light::InfluenceOn(const Bounds& box) const {
  if (type == Type::Directional || range <= 0 || intensity <= 0) return 0;
  const vec3 p = position();
  // Clamping gives the box's nearest point, so a light inside has distance 0.
  const float d = glm::distance(glm::clamp(p, box.min, box.max), p);
  if (d >= range) return 0;
  // Intensity 2, range 10 and distance 2 give 2 * 0.8 / 5 = 0.32.
  return intensity * (1 - d / range) / (1 + d * d);
}

}  // namespace bh
