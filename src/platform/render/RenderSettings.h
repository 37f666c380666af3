#pragma once
#include <nlohmann/json_fwd.hpp>

#include "platform/core/MathUtil.h"

namespace bh {

// Scene-wide look, read from the scene's settings:
//   {"fog": {"start": 20, "end": 60, "color": "#rrggbb"}, "ambient": "#rrggbb",
//    "sky": {"top": "#rrggbb", "horizon": "#rrggbb", "bottom": "#rrggbb"},
//    "shadows": {"enabled": true, "distance": 30, "strength": 0.75, "bias": 0.0015},
//    "exposure": 1}
// Without "sky" cameras clear to their background colour; the fog then keeps its
// own colour. Quality settings may turn sky and shadows off for the whole run.
class RenderSettings {
 public:
  bool fog = false;
  float fogStart = 0;
  float fogEnd = 300;
  vec4 fogColor{0.5f, 0.5f, 0.5f, 1};
  vec4 ambient{0.45f, 0.47f, 0.52f, 1};

  bool sky = false;
  vec4 skyTop{0.30f, 0.48f, 0.78f, 1};
  vec4 skyHorizon{0.72f, 0.80f, 0.88f, 1};
  vec4 skyBottom{0.42f, 0.45f, 0.48f, 1};

  bool shadows = true;
  float shadowDistance = 30;  // metres from the camera the shadow map covers
  float shadowStrength = 0.75f;  // 1 = shadowed parts get ambient light only
  float shadowBias = 0.0015f;

  float exposure = 1;

  // Defaults for whatever the settings leave out; wrong values are logged and skipped.
  static RenderSettings FromScene(const nlohmann::json& sceneSettings);
  // Fog factor at a view depth: 1 = no fog, 0 = fog colour only.
  float FogFactor(float depth) const;
  // Sky colour seen along a unit direction (display space).
  vec4 SkyColor(vec3 dir) const;
};

}  // namespace bh
