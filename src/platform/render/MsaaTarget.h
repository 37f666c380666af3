#pragma once
#include <glm/glm.hpp>

namespace bh {

// A multisampled colour and depth target that window cameras draw into; it is
// resolved into the window after the last camera, depth too, so world-space
// text drawn later still hides behind walls.
class MsaaTarget {
 public:
  MsaaTarget() = default;
  ~MsaaTarget();
  MsaaTarget(const MsaaTarget&) = delete;
  MsaaTarget& operator=(const MsaaTarget&) = delete;

  // Binds the target (made or resized as needed) and clears it; returns its
  // framebuffer, or 0 when multisampling is off or the driver refused it.
  unsigned Begin(glm::ivec2 size, int samples);
  // Copies the resolved pixels and depth into the window framebuffer.
  void ResolveToWindow();

 private:
  bool Make(glm::ivec2 size, int samples);
  void Free();

  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
  glm::ivec2 size_{0};
  int samples_ = 0;
  bool failed_ = false;
};

}  // namespace bh
