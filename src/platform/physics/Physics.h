#pragma once
#include <limits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/RaycastHit.h"

namespace bh {

// Queries against the running engine's physics world (Engine::Current()).
// Without a running engine they find nothing.
class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Closest hit; trigger colliders only when asked for.
  static bool Raycast(const vec3& origin, const vec3& direction, float maxDistance, RaycastHit& hit,
                      int layerMask = Layers::kDefaultRaycastMask, bool queryTriggers = false);
  static bool Raycast(const vec3& origin, const vec3& direction, float maxDistance = kInfinity,
                      int layerMask = Layers::kDefaultRaycastMask, bool queryTriggers = false);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = Layers::kDefaultRaycastMask, bool queryTriggers = false);
  static std::vector<Collider*> OverlapSphere(const vec3& center, float radius,
                                              int layerMask = Layers::kAllMask, bool queryTriggers = false);
  // Copies moved transforms into the physics world now (queries do this themselves).
  static void SyncTransforms();
};

}  // namespace bh
