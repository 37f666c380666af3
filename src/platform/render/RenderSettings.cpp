/*
 * Builds a scene's render settings from its JSON and evaluates fog and sky colour for callers on
 * the CPU. FromScene starts from the defaults and reads each block inside its own Section, which
 * logs an exception and lets the next block go on.
 */
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.h"
#include "platform/core/Log.h"
#include "platform/core/ReadIf.h"

namespace bh {

namespace {

// One block at a time, so a bad sky does not lose the fog.
template <class Fn> void Section(const char* name, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error(std::string("Scene render settings, ") + name + ": " + e.what());
  }
}

void ReadFog(const nlohmann::json& f, RenderSettings& r, LoadContext& ctx) {
  if (!f.is_object()) throw FieldError("expected an object");
  // A fog block turns fog on unless it says otherwise. Values go straight into r, so those read
  // before an error stay.
  r.fog = f.value("enabled", true);
  ReadIf(f, "start", r.fogStart, ctx);
  ReadIf(f, "end", r.fogEnd, ctx);
  ReadIf(f, "color", r.fogColor, ctx);
}

void ReadSky(const nlohmann::json& s, RenderSettings& r, LoadContext& ctx) {
  if (!s.is_object()) throw FieldError("expected an object");
  // Set before the read, so a sky block without "enabled" turns the sky on.
  r.sky = true;
  ReadIf(s, "enabled", r.sky, ctx);
  ReadIf(s, "top", r.skyTop, ctx);
  ReadIf(s, "horizon", r.skyHorizon, ctx);
  ReadIf(s, "bottom", r.skyBottom, ctx);
}

// All or nothing: an out-of-range value keeps the default shadows.
void ReadShadows(const nlohmann::json& s, RenderSettings& out, LoadContext& ctx) {
  if (!s.is_object()) throw FieldError("expected an object");
  // Works on a copy that is assigned back only after the checks pass; a throw leaves out
  // untouched.
  RenderSettings r = out;
  ReadIf(s, "enabled", r.shadows, ctx);
  ReadIf(s, "distance", r.shadowDistance, ctx);
  ReadIf(s, "strength", r.shadowStrength, ctx);
  ReadIf(s, "bias", r.shadowBias, ctx);
  if (!(r.shadowDistance >= 1 && r.shadowDistance <= 500)) throw FieldError("distance must be 1 to 500");
  if (!(r.shadowStrength >= 0 && r.shadowStrength <= 1)) throw FieldError("strength must be 0 to 1");
  if (!(r.shadowBias >= 0 && r.shadowBias <= 0.1f)) throw FieldError("bias must be 0 to 0.1");
  out = r;
}

}  // namespace

RenderSettings RenderSettings::FromScene(const nlohmann::json& s) {
  RenderSettings r;
  if (!s.is_object()) return r;
  LoadContext ctx;
  Section("ambient", [&] { ReadIf(s, "ambient", r.ambient, ctx); });
  if (s.contains("fog")) Section("fog", [&] { ReadFog(s["fog"], r, ctx); });
  if (s.contains("sky")) Section("sky", [&] { ReadSky(s["sky"], r, ctx); });
  if (s.contains("shadows")) Section("shadows", [&] { ReadShadows(s["shadows"], r, ctx); });
  Section("exposure", [&] {
    ReadIf(s, "exposure", r.exposure, ctx);
    // ReadIf has already stored the value, so the default must be put back before throwing.
    if (!(r.exposure > 0 && r.exposure <= 16)) {
      r.exposure = 1;
      throw FieldError("must be above 0 and at most 16");
    }
  });
  return r;
}

// 1 means no fog and 0 full fog. With start 20 and end 100, a depth of 60 gives (100 - 60) / 80 =
// 0.5. The lower limit on the divisor prevents a division by zero when start and end are equal.
float RenderSettings::FogFactor(float depth) const {
  if (!fog) return 1;
  return std::clamp((fogEnd - depth) / std::max(fogEnd - fogStart, 1e-4f), 0.0f, 1.0f);
}

vec4 RenderSettings::SkyColor(vec3 dir) const {
  // Same curve as the shaders: the horizon band is wide, the zenith narrow.
  const float t = std::sqrt(std::min(1.0f, std::abs(dir.y)));
  // For a unit dir with y = 0.25, t is 0.5, halfway from horizon to top; straight down gives t =
  // 1, the bottom colour. At y = 0 both branches give the horizon, so there is no seam.
  return glm::mix(skyHorizon, dir.y >= 0 ? skyTop : skyBottom, t);
}

}  // namespace bh
