#include "platform/render/ForwardRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <tuple>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/GlContext.h"
#include "platform/render/Light.h"
#include "platform/render/LitShaderSource.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"

namespace bh {

namespace {
// Texture units of the lit shader.
constexpr int kAlbedoUnit = 0, kNormalUnit = 1, kRoughUnit = 2, kShadowUnit = 3;

// A colour alpha below 0.999 is enough to blend, even without the flag. Such surfaces also cast no
// shadow, since the shadow pass uses the same test.
bool IsTransparent(const Material& m) { return m.transparent || m.color.a < 0.999f; }

std::uintptr_t Id(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// What binding a material sets besides its colour, which goes with each
// instance: materials equal in this draw in one call.
auto SurfaceKey(const Material& m) {
  // Must cover whatever BindMaterial sets. A new material uniform missing here would let materials
  // that differ in it share one draw, and the later ones would take the first one's value.
  return std::make_tuple(Id(m.texture.get()), Id(m.normalMap.get()), Id(m.roughnessMap.get()), m.smooth, m.worldUv,
                         m.roughness, m.emission.r, m.emission.g, m.emission.b);
}

bool SameSurface(const Material& a, const Material& b) { return &a == &b || SurfaceKey(a) == SurfaceKey(b); }

SubMesh SubOf(const MeshData& mesh, std::size_t s) {
  // A mesh without submeshes is drawn whole, as one range over its indices. Callers loop at least
  // once to get here.
  return mesh.submeshes.empty() ? SubMesh{0, uint32_t(mesh.indices.size())} : mesh.submeshes[s];
}

bool SameSub(const SubMesh& a, const SubMesh& b) {
  return a.indexStart == b.indexStart && a.indexCount == b.indexCount;
}

// Strict order on light sets, so that equal ones sort next to each other.
template <class A> bool LightsBefore(const A& a, const A& b) {
  // std::less gives pointers a total order, which plain < does not promise for unrelated objects.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), std::less<const void*>());
}
}  // namespace

ForwardRenderer::~ForwardRenderer() {
  if (!GlContext::Current()) return;
  for (unsigned t : {white_, flatNormal_})
    if (t) glDeleteTextures(1, &t);
  if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
}

bool ForwardRenderer::Init(const RenderQuality& q) {
  quality_ = q;
  variants_.clear();
  // Every program is built when first drawn: a menu draws no lit surface, each
  // build costs milliseconds of start-up, and every program the driver compiles
  // stays in memory.
  anisotropy_ = 1;
  if (quality_.mipmaps && quality_.anisotropy > 1 &&
      (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
       epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))) {
    GLfloat most = 1;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
    anisotropy_ = std::min(most, float(quality_.anisotropy));
  }
  // Made now: making one binds it, which must not happen mid-material.
  WhiteTexture();
  FlatNormalTexture();
  return true;
}

bool ForwardRenderer::EnsureDepthShaders() {
  // Both programs are needed, since rigid and skinned casters can meet in one pass.
  if (depthRigid_.valid() && depthSkinned_.valid()) return true;
  const char* vs = LitShaderSource::Vertex();
  LitVariant skinned;
  skinned.skinned = true;
  if (depthRigid_.Build("depth", LitShaderSource::Defines(quality_, {}, kMaxJoints), vs,
                        LitShaderSource::DepthFragment()) &&
      depthSkinned_.Build("depth-skinned", LitShaderSource::Defines(quality_, skinned, kMaxJoints), vs,
                          LitShaderSource::DepthFragment()))
    return true;
  Log::Error("Shadows are off: the depth shaders did not build");
  // Turning the setting off keeps later frames from trying the build, and logging the error,
  // again.
  quality_.shadows = false;
  return false;
}

bool ForwardRenderer::EnsureSky() {
  if (sky_.valid()) return true;
  if (!sky_.Build("sky", "", LitShaderSource::SkyVertex(), LitShaderSource::SkyFragment())) {
    Log::Error("The sky is off: its shader did not build");
    quality_.sky = false;
    return false;
  }
  // The sky has no vertex buffer, but a core profile still wants a vertex array bound for a draw.
  if (!skyVao_) glGenVertexArrays(1, &skyVao_);
  return true;
}

// Built on first use; one that fails is logged once and its draws are skipped.
ShaderProgram* ForwardRenderer::ProgramFor(const LitVariant& v) {
  auto& slot = variants_[v.key()];
  // An empty slot means the variant was not tried yet. A failed build keeps its slot with ok
  // false, so it is not compiled again for each draw.
  if (!slot) {
    slot = std::make_unique<Variant>();
    slot->ok = slot->program.Build("lit-" + std::to_string(v.key()), LitShaderSource::Defines(quality_, v, kMaxJoints),
                                   LitShaderSource::Vertex(), LitShaderSource::Fragment());
  }
  if (!slot->ok) return nullptr;
  // Frame uniforms are set once per program and pass: the stamp differs from passId_ only at the
  // program's first use in this pass. Variants the pass doesn't use cost nothing.
  if (pass_.settings && slot->frameSet != passId_) {
    SetFrameUniforms(slot->program, pass_);
    slot->frameSet = passId_;
  }
  return &slot->program;
}

// Filters are set on the bound texture (unchanged values cost nothing), so
// that mipmapped and plain sampling are chosen in one place; a texture shared
// by a smooth and a pixel-art material switches back and forth.
void ForwardRenderer::SetMipFilter(bool smooth) const {
  // Pixel art stays crisp up close and still averages out far away.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  if (anisotropy_ > 1) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, smooth ? anisotropy_ : 1.0f);
}

// Drawn from the full image only (a texture drawn by another quality before
// may keep its levels): filtered for smooth materials, crisp for pixel art.
void ForwardRenderer::PlainFilter(bool smooth) const {
  const GLint f = smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
}

unsigned ForwardRenderer::OnePixelTexture(const uint8_t rgba[4]) {
  unsigned id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // One pixel needs no mipmaps, and the nearest filters below keep the texture complete without
  // them; the default minifying filter would expect a chain.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return id;
}

unsigned ForwardRenderer::WhiteTexture() {
  const uint8_t px[4] = {255, 255, 255, 255};
  if (!white_) white_ = OnePixelTexture(px);
  return white_;
}

unsigned ForwardRenderer::FlatNormalTexture() {
  // In the usual normal map encoding this is about (0, 0, 1), a normal that leaves the surface's
  // own unchanged.
  const uint8_t px[4] = {128, 128, 255, 255};
  if (!flatNormal_) flatNormal_ = OnePixelTexture(px);
  return flatNormal_;
}

void ForwardRenderer::BindWindow() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

// The counters add up over the cameras drawn until the next call.
void ForwardRenderer::BeginFrame() { stats_ = {}; }

GpuMesh* ForwardRenderer::MeshFor(const std::shared_ptr<const MeshData>& m) {
  auto it = meshes_.find(m.get());
  // Entries are keyed by address, and a new mesh can land where a dead one was. The expired check
  // catches that and rebuilds the buffers below instead of drawing the old mesh's.
  if (it != meshes_.end() && !it->second.source.expired()) return it->second.gpu.get();
  MeshEntry& e = meshes_[m.get()];
  e.source = m;
  e.gpu = std::make_unique<GpuMesh>(*m);
  return e.gpu.get();
}

void ForwardRenderer::Prune() {
  for (auto it = meshes_.begin(); it != meshes_.end();)
    it = it->second.source.expired() ? meshes_.erase(it) : std::next(it);
  for (auto it = means_.begin(); it != means_.end();) it = it->second.first.expired() ? means_.erase(it) : std::next(it);
}

// The shaders' gamma 2 curve.
vec3 ForwardRenderer::Linear(vec3 c) const { return quality_.linearLighting ? c * c : c; }

// Everything this camera's layers hold, with world bounds (culling, lights, shadows).
void ForwardRenderer::Gather(Camera& cam, const std::vector<Renderer*>& renderers, const glm::mat4& view) {
  candidates_.clear();
  const vec3 eye = cam.transform()->position();
  for (Renderer* r : renderers) {
    // Layer 3 tests bit 8 of the mask. Masking with 31 keeps the shift within the word.
    if (!((1u << unsigned(r->gameObject()->layer() & 31)) & unsigned(cam.cullingMask))) continue;
    auto mesh = r->sharedMesh();
    if (!mesh || mesh->indices.empty()) continue;
    // No frustum test here: an object outside the view can still cast a shadow into it. Collect
    // and the shadow pass each cull with their own frustum.
    GpuMesh* gpu = MeshFor(mesh);
    const Bounds bounds = r->bounds();
    const glm::mat4 model = r->drawMatrix();
    // Computed once here: the passes below only read them.
    const std::vector<glm::mat4>* joints = gpu->skinned() ? &r->jointMatrices() : nullptr;
    // A skinned mesh without joint matrices is treated as rigid from here on, in the variant
    // choice as well as in batching.
    if (joints && joints->empty()) joints = nullptr;
    const vec3 toCentre = bounds.center() - eye;
    // Two distances are kept: the view depth of the object's origin sorts blended items, the
    // squared distance to the centre of its bounds sorts opaque ones. Squared is enough for
    // comparing.
    candidates_.push_back(Candidate{r, gpu, bounds, model, (view * model[3]).z, glm::dot(toCentre, toCentre), joints});
  }
}

void ForwardRenderer::PickLights(const Bounds& b, const SceneLights& lights, bool baked, DrawItem& item) const {
  std::array<float, RenderQuality::kMaxLights> best{};
  const int cap = std::min(quality_.lightsPerObject, RenderQuality::kMaxLights);
  for (const Light* l : lights.local) {
    if (baked && l->baked) continue;
    const float w = l->InfluenceOn(b);
    if (w <= 0 || (item.lightCount == cap && best[std::size_t(cap - 1)] >= w)) continue;
    // Keep the strongest `cap`, strongest first.
    int at = item.lightCount < cap ? item.lightCount++ : cap - 1;
    for (; at > 0 && best[std::size_t(at - 1)] < w; --at) {
      best[std::size_t(at)] = best[std::size_t(at - 1)];
      item.lights[std::size_t(at)] = item.lights[std::size_t(at - 1)];
    }
    best[std::size_t(at)] = w;
    item.lights[std::size_t(at)] = l;
  }
}

void ForwardRenderer::Collect(const Frustum& frustum, const SceneLights& lights, bool shadowed) {
  opaque_.clear();
  transparent_.clear();
  for (const Candidate& c : candidates_) {
    if (quality_.culling && !frustum.Intersects(c.bounds)) {
      ++stats_.culled;
      continue;
    }
    const MeshData& mesh = *c.renderer->sharedMesh();
    DrawItem item{&c, {}, nullptr};
    const bool baked = quality_.bakedLights && c.mesh->bakedLight();
    if (quality_.lightsPerObject > 0) PickLights(c.bounds, lights, baked, item);
    const std::size_t subs = std::max<std::size_t>(1, mesh.submeshes.size());
    for (std::size_t s = 0; s < subs; ++s) {
      auto mat = c.renderer->MaterialFor(s);
      if (!mat) continue;  // a missing material draws nothing
      item.sub = SubOf(mesh, s);
      item.material = mat.get();
      LitVariant v;
      v.skinned = c.joints != nullptr;
      v.unlit = mat->unlit;
      v.normalMap = mat->normalMap && quality_.normalMaps;
      v.roughnessMap = mat->roughnessMap && quality_.linearLighting;
      v.worldUv = mat->worldUv > 0;
      v.textured = mat->texture != nullptr;
      v.fog = pass_.settings && pass_.settings->fog;
      v.skyFog = v.fog && quality_.sky && pass_.settings->sky;
      v.shadowed = shadowed;
      v.glossy = quality_.linearLighting && (mat->roughness < 0.7f || v.roughnessMap);
      v.lights = mat->unlit ? 0 : item.lightCount;
      v.bakedLight = baked && !mat->unlit;
      item.program = ProgramFor(v);
      if (item.program) (IsTransparent(*mat) ? transparent_ : opaque_).push_back(item);
    }
  }
  // Shader, surface, mesh and lights keep state changes few and put what one
  // instanced draw can take side by side; front to back inside such a run
  // (instances draw in order) lets the depth test skip shading hidden pixels.
  // By distance to the centre, not view depth: a wide floor or a wall off to
  // the side would otherwise come first and be shaded under everything.
  std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.program != b.program) return std::less<const void*>()(a.program, b.program);
    const auto sa = SurfaceKey(*a.material), sb = SurfaceKey(*b.material);
    if (sa != sb) return sa < sb;
    if (a.source->mesh != b.source->mesh) return std::less<const void*>()(a.source->mesh, b.source->mesh);
    if (a.sub.indexStart != b.sub.indexStart) return a.sub.indexStart < b.sub.indexStart;
    if (a.lightCount != b.lightCount) return a.lightCount < b.lightCount;
    if (a.lights != b.lights) return LightsBefore(a.lights, b.lights);
    return a.source->near2 < b.source->near2;
  });
  OrderRunsNearestFirst();
  std::sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) {
    const int oa = a.source->renderer->sortingOrder, ob = b.source->renderer->sortingOrder;
    if (oa != ob) return oa < ob;
    return a.source->depth > b.source->depth;
  });
}

// Runs of one shader and surface (one draw call each, nearest item first) go
// nearest first too: a character right before the camera hides a lot of the
// floor, and drawn after it, shades all of that again.
void ForwardRenderer::OrderRunsNearestFirst() {
  struct Run {
    std::size_t first, count;
  };
  std::vector<Run> runs;
  for (std::size_t i = 0; i < opaque_.size();) {
    // Uses the same grouping as DrawList, so a run moved here stays one draw call there.
    const std::size_t n = RunAt(opaque_, i, true);
    runs.push_back(Run{i, n});
    i += n;
  }
  if (runs.size() < 2) return;
  const auto sameState = [this](const Run& a, const Run& b) {
    const DrawItem &x = opaque_[a.first], &y = opaque_[b.first];
    return x.program == y.program && SurfaceKey(*x.material) == SurfaceKey(*y.material);
  };
  // Only among runs of the same state, so that the state changes stay as few.
  for (std::size_t g = 0; g < runs.size();) {
    std::size_t end = g + 1;
    while (end < runs.size() && sameState(runs[g], runs[end])) ++end;
    // The list is sorted by distance inside a run, so its first item is its nearest. Three runs of
    // one state starting at squared distances 9, 4 and 25 are drawn as 4, 9, 25.
    std::stable_sort(runs.begin() + std::ptrdiff_t(g), runs.begin() + std::ptrdiff_t(end), [this](const Run& a, const Run& b) {
      return opaque_[a.first].source->near2 < opaque_[b.first].source->near2;
    });
    g = end;
  }
  // Items are copied run by run into a second list and swapped in, which keeps both buffers'
  // memory for the next camera.
  reordered_.clear();
  for (const Run& r : runs)
    reordered_.insert(reordered_.end(), opaque_.begin() + std::ptrdiff_t(r.first),
                      opaque_.begin() + std::ptrdiff_t(r.first + r.count));
  opaque_.swap(reordered_);
}

void ForwardRenderer::SetFrameUniforms(ShaderProgram& p, const PassUniforms& u) {
  const glm::mat4& view = u.view;
  const glm::mat4& proj = u.proj;
  const vec3 camPos = u.camPos;
  const Light* sun = u.sun;
  const RenderSettings& s = *u.settings;
  const bool shadowed = u.shadowed;
  // Set works on the program in use, so this comes first. It also changes the current program
  // behind a DrawState, which is why Collect finishes before drawing starts.
  p.Use();
  p.Set("uView", view);
  p.Set("uProj", proj);
  p.Set("uTex", kAlbedoUnit);
  p.Set("uNormalMap", kNormalUnit);
  p.Set("uRoughMap", kRoughUnit);
  p.Set("uShadowMap", kShadowUnit);
  p.Set("uCamPos", camPos);
  p.Set("uLightDir", sun ? glm::normalize(sun->direction()) : vec3(0, -1, 0));
  // Without a sun the colour is black, so the placeholder direction above adds no light.
  p.Set("uLightColor", sun ? Linear(vec3(sun->color)) * std::max(0.0f, sun->intensity) : vec3(0));
  p.Set("uAmbient", Linear(vec3(s.ambient)));
  p.Set("uExposure", s.exposure);
  p.Set("uFog", vec3(s.fogStart, s.fogEnd, s.fog ? 1.0f : 0.0f));
  p.Set("uFogColor", vec3(s.fogColor));
  p.Set("uSkyTop", vec3(s.skyTop));
  p.Set("uSkyHorizon", vec3(s.skyHorizon));
  p.Set("uSkyBottom", vec3(s.skyBottom));
  // The size is read only when a shadow map was drawn: 2048 gives a texel of about 0.00049.
  // Otherwise a strength of 0 goes with it.
  const float texel = shadowed ? 1.0f / float(shadow_.size()) : 0.0f;
  p.Set("uShadow", vec4(shadowed ? s.shadowStrength : 0.0f, texel, s.shadowBias, 0.04f));
  p.Set("uShadowMatrix", shadow_.viewProj());
  p.Set("uShadowDistance", s.shadowDistance);
}

void ForwardRenderer::BindTexture(int unit, Texture* t, bool smooth, bool mips, unsigned fallback) {
  // A first upload binds the texture: to this unit, not to the one active
  // before (the shadow map's, which it would replace).
  glActiveTexture(GLenum(GL_TEXTURE0 + unit));
  unsigned id = t ? t->GlId() : 0;
  if (id && mips) t->EnsureMipmaps();
  glBindTexture(GL_TEXTURE_2D, id ? id : fallback);
  // Render textures keep their own filter, and so does every texture in the
  // plain look (the low preset draws as the renderer always did).
  if (!id || t->bottomUp()) return;
  if (mips && t->hasMipmaps()) SetMipFilter(smooth);
  else if (quality_.distanceFade || t->hasMipmaps()) PlainFilter(smooth);
}

void ForwardRenderer::BindMaterial(ShaderProgram& p, const Material& m) {
  p.Set("uWorldUv", m.worldUv);
  p.Set("uEmission", Linear(vec3(m.emission)));
  p.Set("uRoughness", m.roughness);
  if (quality_.distanceFade) {
    // Texels a metre times the angle of a pixel: above 1 an image shrinks
    // below a texel a pixel, 1 m away. Model textures count as 128 a metre.
    const Texture* image = m.texture ? m.texture.get() : m.normalMap.get();
    const float perMetre = m.worldUv > 0 && image ? m.worldUv * float(std::max(image->width, image->height)) : 128.0f;
    p.Set("uDetailScale", perMetre * pass_.pixelAngle);
    if (m.texture && !quality_.mipmaps) p.Set("uTexMean", MeanColor(m.texture));
  }
  BindTexture(kAlbedoUnit, m.texture.get(), m.smooth, quality_.mipmaps, WhiteTexture());
  const bool mapMips = quality_.mipmaps && quality_.mapMipmaps;
  if (m.normalMap && quality_.normalMaps)
    BindTexture(kNormalUnit, m.normalMap.get(), true, mapMips, FlatNormalTexture());
  if (m.roughnessMap && quality_.linearLighting)
    BindTexture(kRoughUnit, m.roughnessMap.get(), true, mapMips, WhiteTexture());
}

// What the image averages to far away (its top mipmap), from its pixels; an
// image without them (drawn into by the GPU) keeps its detail.
vec4 ForwardRenderer::MeanColor(const std::shared_ptr<Texture>& t) {
  auto& slot = means_[t.get()];
  if (slot.first.lock() == t) return slot.second;
  const std::size_t n = std::size_t(std::max(0, t->width)) * std::size_t(std::max(0, t->height));
  vec4 mean(1, 1, 1, 0);
  if (n > 0 && t->rgba.size() >= n * 4) {
    double sum[3] = {0, 0, 0};
    for (std::size_t i = 0; i < n; ++i)
      for (int c = 0; c < 3; ++c) sum[c] += t->rgba[i * 4 + std::size_t(c)];
    mean = vec4(vec3(float(sum[0]), float(sum[1]), float(sum[2])) / float(255.0 * double(n)), 1);
  }
  slot = {t, mean};
  return mean;
}

void ForwardRenderer::SetLights(ShaderProgram& p, const DrawItem& item) {
  std::array<vec4, RenderQuality::kMaxLights> pos{}, spot{};
  std::array<vec3, RenderQuality::kMaxLights> col{};
  for (int i = 0; i < item.lightCount; ++i) {
    const Light& l = *item.lights[std::size_t(i)];
    // The range shares a vector with the position; its floor keeps it from reaching zero.
    pos[std::size_t(i)] = vec4(l.position(), std::max(0.01f, l.range));
    // The curve applies to the colour alone. Colour 0.5 at intensity 2 gives 0.25 * 2 = 0.5;
    // squaring after scaling would give 1 and make intensity quadratic.
    col[std::size_t(i)] = Linear(vec3(l.color)) * std::max(0.0f, l.intensity);
    const float half = glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f);
    // A 90 degree spot stores cos(45), about 0.707. Other lights store -2, below the range of a
    // cosine, so it can't be taken for a real cone.
    spot[std::size_t(i)] = l.type == Light::Type::Spot ? vec4(glm::normalize(l.direction()), std::cos(half)) : vec4(0, 0, 0, -2);
  }
  p.SetArray("uLightPos", pos.data(), item.lightCount);
  p.SetArray("uLightCol", col.data(), item.lightCount);
  p.SetArray("uLightSpot", spot.data(), item.lightCount);
}

std::size_t ForwardRenderer::RunAt(const std::vector<DrawItem>& items, std::size_t first, bool surfaces) const {
  const DrawItem& a = items[first];
  if (!quality_.instancing || a.source->joints) return 1;
  const long long batch = quality_.instanceBatchIndices;
  std::size_t end = first + 1;
  for (; end < items.size(); ++end) {
    // A mesh bigger than the batch still draws, alone.
    if (batch > 0 && (long long)(end - first + 1) * a.sub.indexCount > batch) break;
    const DrawItem& b = items[end];
    if (b.program != a.program || b.source->mesh != a.source->mesh || !SameSub(b.sub, a.sub) || b.source->joints)
      break;
    if (surfaces && (b.lightCount != a.lightCount || b.lights != a.lights || !SameSurface(*a.material, *b.material)))
      break;
  }
  return end - first;
}

void ForwardRenderer::AddInstances(const std::vector<DrawItem>& items) {
  // Adds one entry per item without skipping, since draws address the buffer by list index.
  for (const DrawItem& d : items) instances_.Add(d.source->model, d.material ? d.material->color : vec4(1));
}

void ForwardRenderer::DrawList(const std::vector<DrawItem>& items, std::size_t instanceBase, DrawState& st) {
  for (std::size_t i = 0; i < items.size();) {
    const std::size_t n = RunAt(items, i, true);
    // The base is where this list starts in the shared instance buffer.
    Draw(items[i], instanceBase + i, int(n), st);
    i += n;
  }
}

// `count` instances of the item's mesh from instance `instance`, with its state.
void ForwardRenderer::Draw(const DrawItem& item, std::size_t instance, int count, DrawState& st) {
  ShaderProgram& p = *item.program;
  if (st.program != &p) {
    p.Use();
    st = DrawState{&p};
  }
  if (const auto* j = item.source->joints) p.SetArray("uJoints", j->data(), std::min<int>(int(j->size()), kMaxJoints));
  if (!st.material || !SameSurface(*st.material, *item.material)) {
    BindMaterial(p, *item.material);
    st.material = item.material;
  }
  if (item.lightCount > 0 && (st.lightCount != item.lightCount || st.lights != item.lights)) {
    SetLights(p, item);
    st.lights = item.lights;
    st.lightCount = item.lightCount;
  }
  GpuMesh* mesh = item.source->mesh;
  if (st.mesh != mesh) {
    mesh->Bind();
    st.mesh = mesh;
  }
  instances_.BindFrom(instance);
  mesh->Draw(item.sub, count);
  stats_.triangles += (long long)count * (item.sub.indexCount / 3);
  CountDraw();
}

void ForwardRenderer::CountDraw() {
  ++stats_.drawCalls;
  if (quality_.flushDraws <= 0 || ++sinceFlush_ < quality_.flushDraws) return;
  glFlush();
  sinceFlush_ = 0;
}

bool ForwardRenderer::ShadowPass(Camera& cam, float aspect, const SceneLights& lights, const RenderSettings& s) {
  // The cheap reasons to skip come first, so a scene without shadows builds neither shaders nor a
  // map.
  if (!quality_.shadows || !s.shadows || !lights.sun || lights.sun->intensity <= 0 || s.shadowStrength <= 0)
    return false;
  if (!EnsureDepthShaders()) return false;
  if (!shadow_.Ensure(quality_.shadowMapSize)) {
    quality_.shadows = false;
    return false;
  }
  const Transform* t = cam.transform();
  const glm::mat4 camWorld = glm::translate(glm::mat4(1), t->position()) * glm::mat4_cast(t->rotation());
  // The map covers the nearer of the two distances: with 50 and a far plane of 1000 it spans 50,
  // as a shorter range gives each texel less ground to cover.
  shadow_.Fit(camWorld, cam.fieldOfView, aspect, cam.nearClipPlane, std::min(s.shadowDistance, cam.farClipPlane),
              lights.sun->direction());
  shadow_.BeginPass();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Both faces cast: single-sided quads and planes too.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the light, so that lit surfaces don't shadow themselves
  // through rounding.
  glPolygonOffset(1.5f, 2.0f);
  DrawShadowCasters(Frustum(shadow_.viewProj()));
  glDisable(GL_POLYGON_OFFSET_FILL);
  return true;
}

void ForwardRenderer::DrawShadowCasters(const Frustum& lightView) {
  for (ShaderProgram* p : {&depthRigid_, &depthSkinned_}) {
    p->Use();
    // The light's matrix already holds view and projection, so the view slot gets the identity.
    p->Set("uView", glm::mat4(1));
    p->Set("uProj", shadow_.viewProj());
  }
  casters_.clear();
  for (const Candidate& c : candidates_) {
    // Tested against the light's view, not the camera's.
    if (!lightView.Intersects(c.bounds)) continue;
    const MeshData& mesh = *c.renderer->sharedMesh();
    const std::size_t subs = std::max<std::size_t>(1, mesh.submeshes.size());
    for (std::size_t s = 0; s < subs; ++s) {
      auto mat = c.renderer->MaterialFor(s);
      if (!mat || IsTransparent(*mat)) continue;
      casters_.push_back(DrawItem{&c, SubOf(mesh, s), mat.get(), {}, 0, c.joints ? &depthSkinned_ : &depthRigid_});
    }
  }
  // Depth only: the same mesh draws as one, whatever its material.
  std::sort(casters_.begin(), casters_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.program != b.program) return std::less<const void*>()(a.program, b.program);
    if (a.source->mesh != b.source->mesh) return std::less<const void*>()(a.source->mesh, b.source->mesh);
    return a.sub.indexStart < b.sub.indexStart;
  });
  // Borrows the instance buffer the camera's own draws use. RenderCamera fills it again after this
  // pass, so the two must not overlap.
  instances_.Clear();
  AddInstances(casters_);
  instances_.Upload();
  const ShaderProgram* current = nullptr;
  for (std::size_t i = 0; i < casters_.size();) {
    const DrawItem& d = casters_[i];
    const std::size_t n = RunAt(casters_, i, false);
    if (current != d.program) d.program->Use();
    current = d.program;
    if (const auto* j = d.source->joints)
      d.program->SetArray("uJoints", j->data(), std::min<int>(int(j->size()), kMaxJoints));
    d.source->mesh->Bind();
    instances_.BindFrom(i);
    d.source->mesh->Draw(d.sub, int(n));
    ++stats_.shadowDrawCalls;
    i += n;
  }
}

void ForwardRenderer::DrawSky(const glm::mat4& view, const glm::mat4& proj, vec3 camPos, const RenderSettings& s) {
  sky_.Use();
  sky_.Set("uInvViewProj", glm::inverse(proj * view));
  sky_.Set("uCamPos", camPos);
  sky_.Set("uSkyTop", vec3(s.skyTop));
  sky_.Set("uSkyHorizon", vec3(s.skyHorizon));
  sky_.Set("uSkyBottom", vec3(s.skyBottom));
  // Only where nothing was drawn: the far plane passes the cleared depth.
  glDepthMask(GL_FALSE);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  CountDraw();
}

void ForwardRenderer::RenderCamera(Camera& cam, const std::vector<Renderer*>& renderers, const SceneLights& lights,
                                   const RenderSettings& settings, vec2 window, unsigned windowFbo, float upscale) {
  vec2 target = window;
  if (cam.targetTexture) target = vec2(cam.targetTexture->width, cam.targetTexture->height);
  const glm::ivec4 vp(int(cam.rect.x * target.x), int(cam.rect.y * target.y), int(cam.rect.z * target.x),
                      int(cam.rect.w * target.y));
  if (vp.z <= 0 || vp.w <= 0) return;
  const float aspect = float(vp.z) / float(vp.w);
  const glm::mat4 view = cam.viewMatrix();
  const glm::mat4 proj = cam.projectionMatrix(aspect);
  const vec3 camPos = cam.transform()->position();
  Gather(cam, renderers, view);
  const bool shadowed = ShadowPass(cam, aspect, lights, settings);

  if (cam.targetTexture) {
    if (!cam.targetTexture->Bind()) return;
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, windowFbo);
  }
  glViewport(vp.x, vp.y, vp.z, vp.w);
  glEnable(GL_SCISSOR_TEST);
  glScissor(vp.x, vp.y, vp.z, vp.w);
  glDepthMask(GL_TRUE);
  // The sky fills every pixel the opaque draws leave: clearing colour under it
  // would be a full-screen write for nothing.
  const bool sky = quality_.sky && settings.sky && cam.clearFlags == Camera::Clear::Color && EnsureSky();
  if (cam.clearFlags == Camera::Clear::Color && !sky) {
    glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, cam.backgroundColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (cam.clearFlags != Camera::Clear::Nothing) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  ++stats_.cameras;

  // Per pixel the player sees: a capped frame keeps the detail of the full
  // one, as its filtered scaling up smooths what would shimmer.
  const float shown = float(vp.w) * (cam.targetTexture ? 1.0f : std::max(1.0f, upscale));
  const float pixelAngle = 2 * std::tan(glm::radians(std::clamp(cam.fieldOfView, 1.0f, 179.0f)) / 2) / shown;
  pass_ = PassUniforms{view, proj, camPos, lights.sun, &settings, shadowed, pixelAngle};
  ++passId_;
  Collect(Frustum(proj * view), lights, shadowed);
  if (shadowed) shadow_.BindTexture(kShadowUnit);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  instances_.Clear();
  AddInstances(opaque_);
  AddInstances(transparent_);
  instances_.Upload();
  DrawState st;
  DrawList(opaque_, 0, st);
  if (sky) {
    DrawSky(view, proj, camPos, settings);
    st = DrawState{};
  }
  if (!transparent_.empty()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // One at a time: their order matters more than the calls.
    for (std::size_t i = 0; i < transparent_.size(); ++i) Draw(transparent_[i], opaque_.size() + i, 1, st);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  // The rest of the view is drawn while the UI is laid out and sent.
  if (quality_.flushDraws > 0 && sinceFlush_ > 0) glFlush();
  sinceFlush_ = 0;
}

}  // namespace bh
