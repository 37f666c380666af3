#pragma once
#include <nlohmann/json_fwd.hpp>

#include "platform/core/MathUtil.h"

namespace bh {

// Scene-wide look: linear fog and ambient light. Read from the scene's
// settings: {"fog": {"start": 20, "end": 60, "color": "#rrggbb"}, "ambient": "#rrggbb"}.
class RenderSettings {
 public:
  bool fog = false;
  float fogStart = 0;
  float fogEnd = 300;
  vec4 fogColor{0.5f, 0.5f, 0.5f, 1};
  vec4 ambient{0.45f, 0.47f, 0.52f, 1};

  // Defaults for whatever the settings leave out; wrong values are logged and skipped.
  static RenderSettings FromScene(const nlohmann::json& sceneSettings);
  // Fog factor at a view depth: 1 = no fog, 0 = fog colour only.
  float FogFactor(float depth) const;
};

}  // namespace bh
