#include "platform/render/Frustum.h"

namespace bh {

Frustum::Frustum(const glm::mat4& m) {
  const glm::mat4 t = glm::transpose(m);  // rows of m
  for (int i = 0; i < 3; ++i) {
    planes_[std::size_t(2 * i)] = t[3] + t[i];
    planes_[std::size_t(2 * i + 1)] = t[3] - t[i];
  }
  for (vec4& p : planes_) p /= std::max(1e-8f, glm::length(vec3(p)));
}

bool Frustum::Intersects(const Bounds& b) const {
  for (const vec4& p : planes_) {
    // The box corner farthest along the plane's normal.
    const vec3 far(p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y, p.z >= 0 ? b.max.z : b.min.z);
    if (glm::dot(vec3(p), far) + p.w < 0) return false;
  }
  return true;
}

}  // namespace bh
