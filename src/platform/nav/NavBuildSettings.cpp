/*
 * Reads build settings out of the scene's JSON, holding each number within limits that keep cell
 * sizes above zero, and turns the mesh-shaping ones into text for the cache hash.
 */
#include "platform/nav/NavBuildSettings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.h"

namespace bh {

NavBuildSettings NavBuildSettings::FromScene(const nlohmann::json& sceneSettings) {
  NavBuildSettings s;
  if (!sceneSettings.is_object() || !sceneSettings.contains("nav") || !sceneSettings["nav"].is_object()) return s;
  const nlohmann::json& j = sceneSettings["nav"];
  // A value out of float range keeps the default, like any other unusable value.
  auto num = [&j](const char* k, float def) {
    try {
      return j.contains(k) && j[k].is_number() ? ReadNumber<float>(j[k]) : def;
    } catch (const FieldError&) {
      return def;
    }
  };
  s.agentRadius = std::max(num("agentRadius", s.agentRadius), 0.0f);
  s.agentHeight = std::max(num("agentHeight", s.agentHeight), 0.1f);
  s.agentClimb = std::max(num("agentClimb", s.agentClimb), 0.0f);
  s.agentSlope = std::clamp(num("agentSlope", s.agentSlope), 0.0f, 89.0f);
  s.cellSize = std::max(num("cellSize", s.cellSize), 0.02f);
  s.cellHeight = std::max(num("cellHeight", s.cellHeight), 0.01f);
  // The clamp runs on the float, before the cast, so a huge number cannot overflow int: 1000
  // becomes 512 and 40.7 becomes 40.
  s.tileSize = int(std::clamp(num("tileSize", float(s.tileSize)), 16.0f, 512.0f));
  if (j.contains("cache") && j["cache"].is_boolean()) s.cache = j["cache"].get<bool>();
  return s;
}

// cache and queryExtents stay out, because changing them leaves the built mesh the same.
std::string NavBuildSettings::Key() const {
  return nlohmann::json{agentRadius, agentHeight, agentClimb, agentSlope, cellSize, cellHeight, tileSize}.dump();
}

}  // namespace bh
