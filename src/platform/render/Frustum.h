#pragma once
#include <array>

#include <glm/glm.hpp>

#include "platform/core/MathUtil.h"

namespace bh {

// The six planes of a view-projection volume, for dropping boxes no camera
// (or shadow map) can see before they cost a draw call.
class Frustum {
 public:
  Frustum() = default;
  // Planes of clip space -w <= x, y, z <= w under `viewProj`.
  explicit Frustum(const glm::mat4& viewProj);
  // False only when the box lies wholly outside one plane (conservative).
  bool Intersects(const Bounds& box) const;

 private:
  std::array<vec4, 6> planes_{};  // xyz normal pointing inside, w offset
};

}  // namespace bh
