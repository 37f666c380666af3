#pragma once
#include <glm/glm.hpp>

#include "platform/render/ShaderProgram.h"

namespace bh {

// Where window cameras draw when they do not draw into the window itself: a
// multisampled target, and/or one of fewer pixels than a large window (the
// frame is scaled up when copied). Its colour goes into the window after the
// last camera; its depth only when asked (world-space text drawn later hides
// behind walls), since scaling depth up is a full-screen pass of its own.
class WindowTarget {
 public:
  WindowTarget() = default;
  ~WindowTarget();
  WindowTarget(const WindowTarget&) = delete;
  WindowTarget& operator=(const WindowTarget&) = delete;

  // Binds a target of `size` pixels (made or resized as needed) and clears it;
  // returns its framebuffer, or 0 when it is not needed (the window's size and
  // one sample) or the driver refused it.
  unsigned Begin(glm::ivec2 size, glm::ivec2 window, int samples);
  // Whether Begin would bind a target (whose copy then fills the window).
  bool WouldUse(glm::ivec2 size, glm::ivec2 window, int samples) const;
  // Copies the frame's colour into the window framebuffer.
  void ResolveToWindow();
  // Copies the resolved frame's depth into the window too, once a frame.
  void DepthToWindow();

 private:
  struct Buffers {
    unsigned fbo = 0, color = 0, depth = 0;
    bool textures = false;  // sampled by the scaling pass, else render buffers
  };
  bool Make(Buffers& b, glm::ivec2 size, int samples, unsigned depthFormat);
  // Draws the smaller frame's depth over the whole window (drivers refuse to
  // scale depth in a blit).
  void ScaleDepthIntoWindow(const Buffers& from);
  const Buffers& resolvedFrame() const { return resolved_.fbo ? resolved_ : drawn_; }
  static void Free(Buffers& b);
  void FreeAll();
  void Fail(const char* why);

  Buffers drawn_;     // what cameras draw into (multisampled when asked)
  Buffers resolved_;  // one sample, when a scaled multisampled frame needs a step between
  static glm::ivec2 Clamped(glm::ivec2 size, glm::ivec2 window);
  int SamplesFor(int asked) const;
  glm::ivec2 size_{0}, window_{0};
  int samples_ = 0;
  bool failed_ = false;
  bool depthPending_ = false;  // this frame's depth is not in the window yet
  ShaderProgram scale_;
  unsigned scaleVao_ = 0;
};

}  // namespace bh
