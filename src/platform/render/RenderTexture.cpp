/*
 * Backs a camera's off-screen target with a colour texture and a depth buffer on the GPU, or with
 * the plain pixel array when there is no GL context. The GL objects are made on first use:
 * binding, asking for the texture id and reading back all go through EnsureGl first. Headless,
 * FillCpu writes the pixel array and ReadPixels returns a copy of it, so both paths end in an
 * ordinary Texture.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "platform/core/Log.h"
#include "platform/render/GlContext.h"
#include "platform/render/ImageFile.h"

namespace bh {

// Sizes below 1 become 1, so GL never gets an empty image; the CPU image starts as transparent
// black.
RenderTexture::RenderTexture(int w, int h, std::string n) : name(std::move(n)) {
  width = std::max(1, w);
  height = std::max(1, h);
  rgba.assign(std::size_t(width) * height * 4, 0);
  filterNearest = false;
}

// Frees only the framebuffer and depth buffer; the colour texture in glId_ belongs to the base
// class, whose destructor runs next.
RenderTexture::~RenderTexture() {
  if (!GlContext::Current()) return;
  if (glFbo_) glDeleteFramebuffers(1, &glFbo_);
  if (glDepth_) glDeleteRenderbuffers(1, &glDepth_);
}

// A non-zero glFbo_ marks the target as complete, so later calls return at once. The call that
// creates the objects also leaves the new framebuffer bound.
bool RenderTexture::EnsureGl() {
  if (!GlContext::Current()) return false;
  if (glFbo_) return true;
  glGenTextures(1, &glId_);
  glBindTexture(GL_TEXTURE_2D, glId_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &glDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, glDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &glFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, glFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, glId_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, glDepth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("Render texture " + name + " " + std::to_string(width) + "x" + std::to_string(height) +
               " is incomplete");
    // Clearing glFbo_ keeps bottomUp() false and makes a later call try again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &glFbo_);
    glFbo_ = 0;
    return false;
  }
  dirty_ = false;
  return true;
}

bool RenderTexture::Bind() {
  if (!EnsureGl()) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, glFbo_);
  return true;
}

unsigned RenderTexture::GlId() { return EnsureGl() ? glId_ : 0; }

std::shared_ptr<Texture> RenderTexture::ReadPixels() {
  if (!EnsureGl()) return Texture::FromPixels(width, height, rgba);
  GLint previous = 0;
  // The framebuffer bound at this point is put back after the read, so drawing can go on where it
  // was.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, glFbo_);
  std::vector<uint8_t> px = ImageFile::ReadFramebuffer(width, height, false);
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  return Texture::FromPixels(width, height, std::move(px));
}

void RenderTexture::FillCpu(vec4 color) {
  // Clamps first, because converting an out-of-range float to a byte is undefined, then rounds to
  // nearest: 0.5 gives 127.5 + 0.5 = 128.
  const uint8_t c[4] = {uint8_t(std::clamp(color.r, 0.f, 1.f) * 255 + 0.5f), uint8_t(std::clamp(color.g, 0.f, 1.f) * 255 + 0.5f),
                        uint8_t(std::clamp(color.b, 0.f, 1.f) * 255 + 0.5f), uint8_t(std::clamp(color.a, 0.f, 1.f) * 255 + 0.5f)};
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) std::copy_n(c, 4, &rgba[i]);
}

}  // namespace bh
