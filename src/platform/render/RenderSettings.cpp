#include "platform/render/RenderSettings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.h"
#include "platform/core/Log.h"

namespace bh {

RenderSettings RenderSettings::FromScene(const nlohmann::json& s) {
  RenderSettings r;
  if (!s.is_object()) return r;
  LoadContext ctx;
  try {
    if (s.contains("ambient")) FieldCodec<vec4>::Read(s["ambient"], r.ambient, ctx);
    if (s.contains("fog") && s["fog"].is_object()) {
      const auto& f = s["fog"];
      r.fog = f.value("enabled", true);
      if (f.contains("start")) FieldCodec<float>::Read(f["start"], r.fogStart, ctx);
      if (f.contains("end")) FieldCodec<float>::Read(f["end"], r.fogEnd, ctx);
      if (f.contains("color")) FieldCodec<vec4>::Read(f["color"], r.fogColor, ctx);
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("Scene render settings: ") + e.what());
  }
  return r;
}

float RenderSettings::FogFactor(float depth) const {
  if (!fog) return 1;
  return std::clamp((fogEnd - depth) / std::max(fogEnd - fogStart, 1e-4f), 0.0f, 1.0f);
}

}  // namespace bh
