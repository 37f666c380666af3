#include "platform/render/ForwardRenderer.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/GlContext.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"

namespace bh {

namespace {

const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in uvec4 aJoints;
layout(location = 4) in vec4 aWeights;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProj;
uniform mat3 uNormalMatrix;
#ifdef SKINNED
uniform mat4 uJoints[MAX_JOINTS];
#endif
out vec3 vNormal;
out vec2 vUv;
out float vDepth;
void main() {
  vec4 p = vec4(aPosition, 1.0);
  vec3 n = aNormal;
#ifdef SKINNED
  mat4 skin = aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
              aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)];
  p = skin * p;
  n = mat3(skin) * n;
#endif
  vec4 view = uView * (uModel * p);
  vNormal = uNormalMatrix * n;
  vUv = aUv;
  vDepth = view.z;
  gl_Position = uProj * view;
}
)";

const char* kFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in float vDepth;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uUnlit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec4 base = uColor * texture(uTex, vUv);
  vec3 c = base.rgb;
  if (uUnlit == 0) {
    vec3 n = normalize(vNormal);
    float sun = max(dot(n, -uLightDir), 0.0);
    // Sky-ish ambient from above, darker from below: keeps box faces apart.
    float sky = mix(0.7, 1.1, 0.5 + 0.5 * n.y);
    c *= uAmbient * sky + uLightColor * sun;
  }
  if (uFog.z > 0.5) {
    float f = clamp((uFog.y - vDepth) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0);
    c = mix(uFogColor, c, f);
  }
  fragColor = vec4(c, base.a);
}
)";

}  // namespace

ForwardRenderer::~ForwardRenderer() {
  if (white_ && GlContext::Current()) glDeleteTextures(1, &white_);
}

bool ForwardRenderer::Init() {
  const std::string joints = "#define MAX_JOINTS " + std::to_string(kMaxJoints) + "\n";
  return rigid_.Build("lit", "", kVertex, kFragment) &&
         skinned_.Build("lit-skinned", "#define SKINNED 1\n" + joints, kVertex, kFragment);
}

unsigned ForwardRenderer::WhiteTexture() {
  if (!white_) {
    const uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  return white_;
}

void ForwardRenderer::BindWindow() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

void ForwardRenderer::BeginFrame() { stats_ = {}; }

GpuMesh* ForwardRenderer::MeshFor(const std::shared_ptr<const MeshData>& m) {
  auto it = meshes_.find(m.get());
  if (it != meshes_.end() && !it->second.source.expired()) return it->second.gpu.get();
  MeshEntry& e = meshes_[m.get()];
  e.source = m;
  e.gpu = std::make_unique<GpuMesh>(*m);
  return e.gpu.get();
}

void ForwardRenderer::Prune() {
  for (auto it = meshes_.begin(); it != meshes_.end();)
    it = it->second.source.expired() ? meshes_.erase(it) : std::next(it);
}

void ForwardRenderer::Collect(Camera& cam, const std::vector<Renderer*>& renderers, const glm::mat4& view) {
  opaque_.clear();
  transparent_.clear();
  for (Renderer* r : renderers) {
    if (!((1u << unsigned(r->gameObject()->layer() & 31)) & unsigned(cam.cullingMask))) continue;
    auto mesh = r->sharedMesh();
    if (!mesh || mesh->indices.empty()) continue;
    GpuMesh* gpu = MeshFor(mesh);
    float depth = (view * r->drawMatrix()[3]).z;
    std::size_t subs = std::max<std::size_t>(1, mesh->submeshes.size());
    for (std::size_t s = 0; s < subs; ++s) {
      auto mat = r->MaterialFor(s);
      if (!mat) continue;  // a missing material draws nothing
      SubMesh sub = mesh->submeshes.empty() ? SubMesh{0, uint32_t(mesh->indices.size())} : mesh->submeshes[s];
      DrawItem item{r, gpu, sub, mat.get(), depth};
      (mat->transparent || mat->color.a < 0.999f ? transparent_ : opaque_).push_back(item);
    }
  }
  std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.mesh->skinned() != b.mesh->skinned() ? !a.mesh->skinned() : a.depth < b.depth;
  });
  std::sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
    return a.depth > b.depth;
  });
}

void ForwardRenderer::SetFrameUniforms(ShaderProgram& p, const glm::mat4& view, const glm::mat4& proj,
                                       const Light* sun, const RenderSettings& s) {
  p.Use();
  p.Set("uView", view);
  p.Set("uProj", proj);
  p.Set("uTex", 0);
  p.Set("uLightDir", sun ? glm::normalize(sun->direction()) : vec3(0, -1, 0));
  p.Set("uLightColor", sun ? vec3(sun->color) * sun->intensity : vec3(0));
  p.Set("uAmbient", vec3(s.ambient));
  p.Set("uFog", vec3(s.fogStart, s.fogEnd, s.fog ? 1.0f : 0.0f));
  p.Set("uFogColor", vec3(s.fogColor));
}

void ForwardRenderer::Draw(const DrawItem& item) {
  const bool skinned = item.mesh->skinned() && !item.renderer->jointMatrices().empty();
  ShaderProgram& p = skinned ? skinned_ : rigid_;
  p.Use();
  glm::mat4 model = item.renderer->drawMatrix();
  p.Set("uModel", model);
  p.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(model))));
  if (skinned) {
    const auto& j = item.renderer->jointMatrices();
    p.SetArray("uJoints", j.data(), std::min<int>(int(j.size()), kMaxJoints));
  }
  p.Set("uColor", item.material->color);
  p.Set("uUnlit", item.material->unlit ? 1 : 0);
  unsigned tex = item.material->texture ? item.material->texture->GlId() : 0;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, tex ? tex : WhiteTexture());
  item.mesh->Bind();
  item.mesh->Draw(item.sub);
  ++stats_.drawCalls;
}

void ForwardRenderer::RenderCamera(Camera& cam, const std::vector<Renderer*>& renderers, const Light* sun,
                                   const RenderSettings& settings, vec2 window) {
  vec2 target = window;
  if (cam.targetTexture) {
    if (!cam.targetTexture->Bind()) return;
    target = vec2(cam.targetTexture->width, cam.targetTexture->height);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  const glm::ivec4 vp(int(cam.rect.x * target.x), int(cam.rect.y * target.y), int(cam.rect.z * target.x),
                      int(cam.rect.w * target.y));
  if (vp.z <= 0 || vp.w <= 0) return;
  glViewport(vp.x, vp.y, vp.z, vp.w);
  glEnable(GL_SCISSOR_TEST);
  glScissor(vp.x, vp.y, vp.z, vp.w);
  glDepthMask(GL_TRUE);
  if (cam.clearFlags == Camera::Clear::Color) {
    glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, cam.backgroundColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (cam.clearFlags == Camera::Clear::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  ++stats_.cameras;

  const glm::mat4 view = cam.viewMatrix();
  const glm::mat4 proj = cam.projectionMatrix(float(vp.z) / float(vp.w));
  Collect(cam, renderers, view);
  SetFrameUniforms(rigid_, view, proj, sun, settings);
  SetFrameUniforms(skinned_, view, proj, sun, settings);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  for (const DrawItem& d : opaque_) Draw(d);
  if (!transparent_.empty()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const DrawItem& d : transparent_) Draw(d);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace bh
