#pragma once
#include <glm/glm.hpp>

#include "platform/core/MathUtil.h"

namespace bh {

// The sun's depth map: one cascade fitted around the near part of a camera's
// view; the lit shader compares and filters its depths (percentage-closer).
class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Makes (or remakes) the depth texture; false (logged) when GL refuses it.
  bool Ensure(int size);
  // Light view-projection covering the camera's view from its near plane to
  // `distance` metres, with casters up to `reach` metres towards the sun.
  // Snapped to whole texels so the shadows hold still while the camera moves.
  void Fit(const glm::mat4& cameraWorld, float fovYDeg, float aspect, float nearPlane, float distance, vec3 sunDir,
           float reach = 60);
  // Binds the map as the draw target with its viewport, cleared to far.
  void BeginPass();
  void BindTexture(int unit) const;

  const glm::mat4& viewProj() const { return viewProj_; }
  int size() const { return size_; }

 private:
  unsigned fbo_ = 0, depth_ = 0;
  int size_ = 0;
  glm::mat4 viewProj_{1};
};

}  // namespace bh
