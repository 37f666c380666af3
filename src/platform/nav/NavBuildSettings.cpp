#include "platform/nav/NavBuildSettings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace bh {

NavBuildSettings NavBuildSettings::FromScene(const nlohmann::json& sceneSettings) {
  NavBuildSettings s;
  if (!sceneSettings.is_object() || !sceneSettings.contains("nav") || !sceneSettings["nav"].is_object()) return s;
  const nlohmann::json& j = sceneSettings["nav"];
  auto num = [&j](const char* k, float def) { return j.contains(k) && j[k].is_number() ? j[k].get<float>() : def; };
  s.agentRadius = std::max(num("agentRadius", s.agentRadius), 0.0f);
  s.agentHeight = std::max(num("agentHeight", s.agentHeight), 0.1f);
  s.agentClimb = std::max(num("agentClimb", s.agentClimb), 0.0f);
  s.agentSlope = std::clamp(num("agentSlope", s.agentSlope), 0.0f, 89.0f);
  s.cellSize = std::max(num("cellSize", s.cellSize), 0.02f);
  s.cellHeight = std::max(num("cellHeight", s.cellHeight), 0.01f);
  s.tileSize = std::clamp(static_cast<int>(num("tileSize", float(s.tileSize))), 16, 512);
  if (j.contains("cache") && j["cache"].is_boolean()) s.cache = j["cache"].get<bool>();
  return s;
}

std::string NavBuildSettings::Key() const {
  return nlohmann::json{agentRadius, agentHeight, agentClimb, agentSlope, cellSize, cellHeight, tileSize}.dump();
}

}  // namespace bh
