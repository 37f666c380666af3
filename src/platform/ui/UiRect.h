#pragma once
#include "platform/core/MathUtil.h"

namespace bh {

// An axis-aligned rectangle, y up (screen pixels or canvas units).
struct UiRect {
  vec2 min{0}, max{0};
  vec2 size() const { return max - min; }
  vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  UiRect Scaled(float k) const { return {min * k, max * k}; }
};

}  // namespace bh
