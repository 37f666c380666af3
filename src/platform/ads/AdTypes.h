#pragma once
#include <string>

#include "platform/core/MathUtil.h"

namespace bh {

// Size of a banner in density-independent pixels.
struct AdSize {
  int widthDp = 320;
  int heightDp = 50;
  // A banner as wide as given, at most maxHeightDp high.
  static AdSize Flexible(int widthDp, int maxHeightDp) { return {widthDp, maxHeightDp}; }
};

enum class AdPosition { BottomCenter, TopCenter };

// Targeting of a load; the stand-in network needs none.
struct AdRequest {
  static AdRequest Default() { return {}; }
};

// A rectangle in screen pixels, origin bottom left (as input positions).
struct AdRect {
  vec2 min{0}, max{0};
  bool Contains(vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  vec2 centre() const { return (min + max) * 0.5f; }
};

struct AdReward {
  int amount = 1;
  std::string type = "reward";
};

}  // namespace bh
