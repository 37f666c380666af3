#pragma once
#include <vector>

#include "platform/core/MathUtil.h"

namespace bh {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// A computed path: its corner points from start to end and whether it
// reaches the requested point.
struct NavMeshPath {
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  std::vector<vec3> corners;
  void ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
};

// Nearest point on the navigation mesh.
struct NavMeshHit {
  vec3 position{0};
  float distance = 0;
  bool hit = false;
};

}  // namespace bh
