/*
 * Gives window cameras an off-screen target when multisampling or a smaller drawing size is
 * wanted, and copies the result to the window. A frame runs Begin, the cameras' drawing,
 * ResolveToWindow for colour and, on request, DepthToWindow for depth. Begin keeps the buffers
 * between frames and remakes them when size, window or sample count changes. depthPending_ links
 * the last two steps, so depth is copied at most once for a resolved frame. A GL failure sets
 * failed_, after which Begin returns 0 and drawing goes straight to the window.
 */
#include "platform/render/WindowTarget.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "platform/core/Log.h"
#include "platform/render/GlContext.h"

namespace bh {

namespace {
// The blit copies depth only between equal formats: match the window's.
GLenum WindowDepthFormat() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint depth = 0, stencil = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depth);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencil);
  if (stencil > 0) return GL_DEPTH24_STENCIL8;
  if (depth == 16) return GL_DEPTH_COMPONENT16;
  if (depth == 32) return GL_DEPTH_COMPONENT32F;
  return GL_DEPTH_COMPONENT24;
}

void Blit(unsigned from, unsigned to, glm::ivec2 a, glm::ivec2 b, GLbitfield mask, GLenum filter) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  glBlitFramebuffer(0, 0, a.x, a.y, 0, 0, b.x, b.y, mask, filter);
}
// One triangle made from the vertex index, without a vertex buffer: corners (-1, -1), (3, -1) and
// (-1, 3) cover the whole clip square, and vUv runs from 0 to 1 over the part that is visible.
const char* kScaleVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kScaleFragment = R"(
in vec2 vUv;
uniform highp sampler2D uDepth;
void main() { gl_FragDepth = texture(uDepth, vUv).r; }
)";

void Filter(GLenum filter) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(filter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(filter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
}  // namespace

WindowTarget::~WindowTarget() {
  if (!GlContext::Current()) return;
  FreeAll();
  if (scaleVao_) glDeleteVertexArrays(1, &scaleVao_);
}

void WindowTarget::Free(Buffers& b) {
  if (b.fbo) glDeleteFramebuffers(1, &b.fbo);
  for (unsigned id : {b.color, b.depth}) {
    if (!id) continue;
    if (b.textures) glDeleteTextures(1, &id);
    else glDeleteRenderbuffers(1, &id);
  }
  b = Buffers{};
}

void WindowTarget::FreeAll() {
  Free(drawn_);
  Free(resolved_);
}

void WindowTarget::Fail(const char* why) {
  Log::Error(std::string("Window cameras draw straight to the window: ") + why);
  // WouldUse checks this flag, so Begin stops trying instead of failing and logging again each
  // frame.
  failed_ = true;
  FreeAll();
}

bool WindowTarget::Make(Buffers& b, glm::ivec2 size, int samples, unsigned depthFormat) {
  Free(b);
  const GLenum attach = depthFormat == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
  glGenFramebuffers(1, &b.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, b.fbo);
  // Single-sample buffers are textures because ScaleDepthIntoWindow samples the depth in a shader;
  // multisampled ones are read by blits and can be renderbuffers.
  b.textures = samples < 2;
  if (b.textures) {
    glGenTextures(1, &b.color);
    glBindTexture(GL_TEXTURE_2D, b.color);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
    Filter(GL_LINEAR);
    glGenTextures(1, &b.depth);
    glBindTexture(GL_TEXTURE_2D, b.depth);
    glTexStorage2D(GL_TEXTURE_2D, 1, depthFormat, size.x, size.y);
    Filter(GL_NEAREST);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, b.color, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, attach, GL_TEXTURE_2D, b.depth, 0);
  } else {
    for (auto [rb, format] : {std::pair{&b.color, GLenum(GL_RGBA8)}, std::pair{&b.depth, depthFormat}}) {
      glGenRenderbuffers(1, rb);
      glBindRenderbuffer(GL_RENDERBUFFER, *rb);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, b.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attach, GL_RENDERBUFFER, b.depth);
  }
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) Free(b);
  return ok;
}

glm::ivec2 WindowTarget::Clamped(glm::ivec2 size, glm::ivec2 window) {
  // Keeps each side between 1 and the window's: 2000 x 500 for a 1280 x 720 window becomes 1280 x
  // 500.
  return glm::clamp(size, glm::ivec2(1), glm::max(window, glm::ivec2(1)));
}

// Returns 0 for no multisampling, else the count capped by the driver: 8 asked with a limit of 4
// gives 4. It queries GL, so a context must be current.
int WindowTarget::SamplesFor(int asked) const {
  if (asked < 2) return 0;
  GLint most = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  asked = std::min(asked, int(most));
  return asked < 2 ? 0 : asked;
}

bool WindowTarget::WouldUse(glm::ivec2 size, glm::ivec2 window, int samples) const {
  if (failed_ || window.x <= 0 || window.y <= 0) return false;
  return SamplesFor(samples) > 0 || Clamped(size, window) != window;
}

unsigned WindowTarget::Begin(glm::ivec2 size, glm::ivec2 window, int samples) {
  if (!WouldUse(size, window, samples)) return 0;
  size = Clamped(size, window);
  samples = SamplesFor(samples);
  if (!drawn_.fbo || size != size_ || window != window_ || samples != samples_) {
    size_ = size;
    window_ = window;
    samples_ = samples;
    const unsigned depth = WindowDepthFormat();
    const bool ok = Make(drawn_, size, samples, depth) &&
                    (samples == 0 || size == window || Make(resolved_, size, 0, depth));
    if (!ok) {
      Fail("the driver refused the target");
      return 0;
    }
  }
  depthPending_ = false;
  glBindFramebuffer(GL_FRAMEBUFFER, drawn_.fbo);
  // Scissor and depth mask also limit glClear; state left by earlier drawing could leave part of
  // the target or its depth uncleared.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  return drawn_.fbo;
}

void WindowTarget::ResolveToWindow() {
  if (!drawn_.fbo) return;
  // Empties errors left by earlier calls, so the check below judges these blits alone.
  while (glGetError() != GL_NO_ERROR) {
  }
  glDisable(GL_SCISSOR_TEST);
  // A multisampled frame resolves only at its own size: a step between first when scaled.
  if (resolved_.fbo)
    Blit(drawn_.fbo, resolved_.fbo, size_, size_, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  // Filtered: a smaller frame scaled up reads smooth, not blocky.
  Blit(resolvedFrame().fbo, 0, size_, window_, GL_COLOR_BUFFER_BIT, size_ == window_ ? GL_NEAREST : GL_LINEAR);
  if (glGetError() != GL_NO_ERROR) Fail("the frame did not reach the window");
  else depthPending_ = true;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void WindowTarget::DepthToWindow() {
  if (!depthPending_ || !drawn_.fbo) return;
  depthPending_ = false;
  while (glGetError() != GL_NO_ERROR) {
  }
  glDisable(GL_SCISSOR_TEST);
  // Equal sizes allow a plain blit, which for depth must use GL_NEAREST; a scaled frame is written
  // by the shader instead.
  if (size_ == window_) Blit(resolvedFrame().fbo, 0, size_, window_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  else ScaleDepthIntoWindow(resolvedFrame());
  // This frame shows; later frames draw straight to the window.
  if (glGetError() != GL_NO_ERROR) Fail("the window's depth cannot take the frame's depth");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void WindowTarget::ScaleDepthIntoWindow(const Buffers& from) {
  if (!scale_.valid() && !scale_.Build("scale", "", kScaleVertex, kScaleFragment)) {
    Fail("the scaling shader did not build");
    return;
  }
  // The triangle has no attributes, but a core profile still needs a vertex array bound to draw.
  if (!scaleVao_) glGenVertexArrays(1, &scaleVao_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, window_.x, window_.y);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // GL writes depth only while the depth test is enabled, so the test stays on and GL_ALWAYS lets
  // each fragment through.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  scale_.Use();
  scale_.Set("uDepth", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, from.depth);
  glBindVertexArray(scaleVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // Colour writes must come back on, or later drawing would leave no picture. Blending and culling
  // stay disabled and the viewport stays at window size, so code that draws next has to set its
  // own.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthFunc(GL_LEQUAL);
}

}  // namespace bh
