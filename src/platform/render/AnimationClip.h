#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/MathUtil.h"

namespace bh {

// Keyframed local poses of named joints. Positions and scales are vec3 in
// xyz, rotations quaternions stored as (x, y, z, w).
class AnimationClip {
 public:
  enum class Path { Position, Rotation, Scale };
  struct Channel {
    std::string joint;
    Path path = Path::Rotation;
    std::vector<float> times;   // ascending seconds
    std::vector<vec4> values;   // one per time
    bool step = false;          // hold values instead of interpolating
    vec4 Sample(float t) const;
  };

  std::string name;
  float duration = 0;
  bool loop = true;
  std::vector<Channel> channels;

  // {"duration": 1, "loop": true, "joints": {"ArmL": {"rotation": [[t, ex, ey, ez], ...],
  //   "position": [[t, x, y, z], ...], "scale": [...]}}}; rotations in Euler degrees.
  // Throws std::runtime_error on a malformed clip.
  static std::shared_ptr<AnimationClip> FromJson(const std::string& name, const nlohmann::json& j);
  // Longest channel time, used when no duration is given.
  float LastKeyTime() const;
};

}  // namespace bh
