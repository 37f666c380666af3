/*
 * Draws into a multisampled framebuffer, then copies the result into framebuffer 0. Begin binds
 * and clears the target, rebuilding it through Make when the size or sample count changes;
 * ResolveToWindow copies the area Begin last stored. A failed build or depth copy sets failed_,
 * after which Begin returns 0, which is also the window's own framebuffer.
 */
#include "platform/render/MsaaTarget.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "platform/core/Log.h"
#include "platform/render/GlContext.h"

namespace bh {

namespace {
// The blit copies depth only between equal formats: match the window's.
GLenum WindowDepthFormat() {
  // The queries read whichever framebuffer is bound, so the window's must be bound first; it stays
  // bound on return.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint depth = 0, stencil = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depth);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencil);
  // Stencil is tested first: 24 depth bits with 8 stencil bits must give the packed format, not
  // plain 24-bit depth.
  if (stencil > 0) return GL_DEPTH24_STENCIL8;
  if (depth == 16) return GL_DEPTH_COMPONENT16;
  if (depth == 32) return GL_DEPTH_COMPONENT32F;
  return GL_DEPTH_COMPONENT24;
}
}  // namespace

MsaaTarget::~MsaaTarget() {
  if (GlContext::Current()) Free();
}

void MsaaTarget::Free() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
}

bool MsaaTarget::Make(glm::ivec2 size, int samples) {
  Free();
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  samples = std::min(samples, int(most));
  // Asking for 8 where the driver allows 4 gives 4; a limit below 2 is a failure. Begin compares
  // the count asked for, not the clamped one, so clamping does not force a rebuild each frame.
  if (samples < 2) return false;
  const GLenum depthFormat = WindowDepthFormat();
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, depthFormat, size.x, size.y);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  const GLenum attach = depthFormat == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, attach, GL_RENDERBUFFER, depth_);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) Free();
  return ok;
}

unsigned MsaaTarget::Begin(glm::ivec2 size, int samples) {
  if (failed_ || samples < 2 || size.x <= 0 || size.y <= 0) return 0;
  if (!fbo_ || size != size_ || samples != samples_) {
    size_ = size;
    samples_ = samples;
    if (!Make(size, samples)) {
      failed_ = true;
      Log::Error("Multisampling is off: the driver refused a " + std::to_string(samples) + "x target");
      return 0;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  // glClear obeys the scissor box and the depth mask, so state left by earlier drawing would keep
  // old pixels or depth.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  return fbo_;
}

void MsaaTarget::ResolveToWindow() {
  if (!fbo_) return;
  // Older errors are drained so that the check after the blit sees only the blit's own.
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  // A multisample resolve needs equal source and destination sizes, and depth can only be copied
  // with GL_NEAREST.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                    GL_NEAREST);
  if (glGetError() != GL_NO_ERROR) {
    // Colour alone still shows the frame; later frames draw straight to the window.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    Log::Error("Multisampling is off: the window's depth cannot take the resolved depth");
    failed_ = true;
    Free();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace bh
