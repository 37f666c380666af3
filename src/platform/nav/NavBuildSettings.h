#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/MathUtil.h"

namespace bh {

// Navigation mesh build settings, from the scene settings' "nav" object:
// {"agentRadius": 0.5, "agentHeight": 2, "agentClimb": 0.4, "agentSlope": 45,
//  "cellSize": 0.2, "cellHeight": 0.05, "tileSize": 64, "cache": true}.
struct NavBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;
  float agentSlope = 45.0f;  // degrees
  float cellSize = 0.2f;
  float cellHeight = 0.05f;  // the mesh floats at most this much above the floor
  int tileSize = 64;         // cells along a tile's side
  bool cache = true;         // keep baked meshes in the save folder
  // Half size of the box searched around a point given to path queries.
  vec3 queryExtents{1.0f, 2.0f, 1.0f};

  static NavBuildSettings FromScene(const nlohmann::json& sceneSettings);
  // Everything that changes the built mesh, as text (part of the cache key).
  std::string Key() const;
};

}  // namespace bh
