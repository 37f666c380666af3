#pragma once
#include "platform/nav/NavMeshPath.h"

namespace bh {

// Queries on the running engine's navigation mesh (Engine::Current()).
class NavMesh {
 public:
  // Nearest mesh point within maxDistance of point; false when there is none.
  static bool SamplePosition(const vec3& point, float maxDistance, NavMeshHit& hit);
  // Path between two points; false when either end is off the mesh.
  static bool CalculatePath(const vec3& from, const vec3& to, NavMeshPath& path);
};

}  // namespace bh
