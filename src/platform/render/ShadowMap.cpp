/*
 * Renders the scene's depth as seen from the sun into a texture that is later sampled for shadows.
 * The order is Ensure for the texture, Fit for the light matrix, BeginPass before drawing the
 * casters with viewProj, and BindTexture when the lit objects are drawn. Fit reads the size that
 * Ensure stored, so Ensure comes first.
 */
#include "platform/render/ShadowMap.h"

#include <cmath>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/render/GlContext.h"

namespace bh {

ShadowMap::~ShadowMap() {
  if (!GlContext::Current()) return;
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (depth_) glDeleteTextures(1, &depth_);
}

// Does nothing when the size is unchanged; otherwise the old objects are freed and made anew, and
// framebuffer 0 is left bound.
bool ShadowMap::Ensure(int size) {
  if (fbo_ && size_ == size) return true;
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (depth_) glDeleteTextures(1, &depth_);
  fbo_ = depth_ = 0;
  size_ = size;
  glGenTextures(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, depth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Read as plain depths; the shader compares and filters them.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  // There is no colour attachment, so colour drawing and reading are switched off; desktop GL may
  // otherwise call the framebuffer incomplete.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    Log::Error("Shadow map " + std::to_string(size) + "x" + std::to_string(size) + " is incomplete; no shadows");
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &depth_);
    // Zeroed handles make the next Ensure try again.
    fbo_ = depth_ = 0;
  }
  return ok;
}

void ShadowMap::Fit(const glm::mat4& cameraWorld, float fovYDeg, float aspect, float nearPlane, float distance,
                    vec3 sunDir, float reach) {
  // Bounding sphere of the view slice: its radius does not change as the camera
  // turns, so the texel size stays the same.
  const float far = std::max(distance, nearPlane + 0.1f);
  // Half height and half width of the view at depth 1. With a 90 degree field of view, aspect 1,
  // near 1 and far 9, both are 1 and mid is 5. The far corner (9, 9, 9) lies about 13.3 from the
  // axis point and the near corner about 4.2, so the radius rounds up to 14.
  const float ty = std::tan(glm::radians(fovYDeg) * 0.5f), tx = ty * aspect;
  const float mid = 0.5f * (nearPlane + far);
  const vec3 axis(0, 0, mid);
  const float radius = std::ceil(std::max(glm::distance(axis, vec3(nearPlane * tx, nearPlane * ty, nearPlane)),
                                          glm::distance(axis, vec3(far * tx, far * ty, far))));
  const vec3 center = vec3(cameraWorld * vec4(axis, 1));
  // sunDir points the way the light travels; a zero vector cannot be normalised, so it becomes
  // straight down. The up vector switches to Z for a nearly vertical sun, because lookAt breaks
  // down when up and direction are parallel.
  const vec3 dir = glm::normalize(glm::length(sunDir) > 1e-6f ? sunDir : vec3(0, -1, 0));
  const vec3 up = std::abs(dir.y) > 0.99f ? vec3(0, 0, 1) : vec3(0, 1, 0);
  // The eye backs off by radius + reach, so the sphere spans depths from reach to 2 * radius +
  // reach. That end is the far plane below, and the first stretch holds casters outside the view.
  glm::mat4 view = glm::lookAtLH(center - dir * (radius + reach), center, up);
  // Whole texels: move the centre in light space to the texel grid.
  const float texel = 2 * radius / float(std::max(1, size_));
  vec4 c = view * vec4(center, 1);
  const vec2 snap = glm::floor(vec2(c) / texel) * texel - vec2(c);
  view = glm::translate(glm::mat4(1), vec3(snap, 0)) * view;
  const glm::mat4 proj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, 2 * radius + reach);
  viewProj_ = proj * view;
}

void ShadowMap::BeginPass() {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size_, size_);
  // A scissor box or a closed depth mask left by earlier drawing would also limit the clear.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::BindTexture(int unit) const {
  glActiveTexture(GLenum(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, depth_);
}

}  // namespace bh
