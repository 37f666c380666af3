/*
 * Turns the scene's renderers, lights and cameras into a drawn frame. Render gathers the enabled
 * renderers and the lights once, opens a shared window target if a camera needs it, hands the same
 * lists to each camera, then copies the target to the window and adds to the totals. Without a
 * display or GL context LateStep fills render textures on the CPU instead; both paths finish a
 * camera with AfterRender. The GL renderer is built on first use and dropped by SetQuality.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ForwardRenderer.h"
#include "platform/render/GlContext.h"
#include "platform/render/Light.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"

namespace bh {

BH_SYSTEM(RenderSystem, Render);

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) {
  quality_ = RenderQuality::FromSettings(engine_.settings());
  logStats_ = engine_.settings().GetBool("render_stats", false);
  engine_.screenRay = [](vec2 px) -> std::optional<Ray> {
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    return cam->ScreenPointToRay(px);
  };
}

RenderSystem::~RenderSystem() { LogStats(); }

void RenderSystem::SetQuality(const RenderQuality& q) {
  if (q == quality_) return;
  quality_ = q;
  gl_.reset();
  // An earlier failure belonged to the old quality, so the new one gets its own attempt; without
  // this EnsureGl would keep returning false.
  glFailed_ = false;
}

void RenderSystem::LogStats() const {
  if (!logStats_ || statFrames_ == 0) return;
  const double n = double(statFrames_);
  Log::Info("Render stats: " + std::to_string(statFrames_) + " frames, " + std::to_string(statDraws_ / n) +
            " draw calls a frame, " + std::to_string(statShadowDraws_ / n) + " shadow draw calls, " +
            std::to_string(statCulled_ / n) + " objects culled");
}

void RenderSystem::CountFrame() {
  const auto& st = gl_->stats();
  ++statFrames_;
  statDraws_ += st.drawCalls;
  statShadowDraws_ += st.shadowDrawCalls;
  statCulled_ += st.culled;
}

void RenderSystem::OnSceneLoaded(const nlohmann::json& sceneSettings) {
  settings_ = RenderSettings::FromScene(sceneSettings);
  if (gl_) gl_->Prune();
}

void RenderSystem::SetFog(float start, float end) {
  settings_.fog = true;
  settings_.fogStart = start;
  settings_.fogEnd = end;
}

int RenderSystem::AddAfterRenderListener(Component* owner, std::function<void(Camera&)> fn) {
  listeners_.push_back(Listener{nextListener_, Ref<Component>(owner), std::move(fn)});
  return nextListener_++;
}

void RenderSystem::RemoveAfterRenderListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; }),
                   listeners_.end());
}

int RenderSystem::lastDrawCalls() const { return gl_ ? gl_->stats().drawCalls : 0; }

ForwardRenderer::Stats RenderSystem::lastStats() const { return gl_ ? gl_->stats() : ForwardRenderer::Stats{}; }

std::vector<Camera*> RenderSystem::SortedCameras() const {
  std::vector<Camera*> cams;
  for (Camera* c : engine_.FindObjectsOfType<Camera>())
    if (c->enabled()) cams.push_back(c);
  // Stable, so cameras of equal depth keep the order in which FindObjectsOfType returned them.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return cams;
}

void RenderSystem::AfterRender(Camera& cam) {
  // Watches the camera, since its own callback or a listener may destroy it; the remaining
  // listeners are then skipped.
  Ref<Camera> alive(&cam);
  if (cam.onAfterRender) engine_.Guard(&cam, "onAfterRender", [&] { cam.onAfterRender(cam); });
  // A listener may remove listeners or destroy objects: iterate over a copy.
  auto listeners = listeners_;
  // Because of the copy, a listener removed during this loop still runs this once if its owner
  // lives, and one added now waits for the next camera.
  for (auto& l : listeners) {
    Component* owner = l.owner.Get();
    if (!owner || !alive) continue;
    if (owner->IsDestroying()) continue;
    engine_.Guard(owner, "after-render", [&] { l.fn(cam); });
  }
  // Drops entries whose owner is gone. It edits the live list, not the copy, so additions and
  // removals made by the callbacks are kept.
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return !l.owner; }),
                   listeners_.end());
}

void RenderSystem::LateStep(float) {
  // With a display and a context Render does the work and calls AfterRender; going on here would
  // run the callbacks twice in a frame.
  if (engine_.window().hasDisplay() && GlContext::Current()) return;
  // Headless: only render-texture cameras, and only their clear colour.
  for (Camera* cam : SortedCameras()) {
    if (!cam->targetTexture) continue;
    if (cam->clearFlags == Camera::Clear::Color) cam->targetTexture->FillCpu(cam->backgroundColor);
    AfterRender(*cam);
  }
}

bool RenderSystem::EnsureGl() {
  if (gl_) return true;
  // A failed build is remembered, so the shaders are not compiled again each frame. A missing
  // context is not remembered, and the next call tries again.
  if (glFailed_ || !GlContext::Current()) return false;
  auto r = std::make_unique<ForwardRenderer>();
  if (!r->Init(quality_)) {
    glFailed_ = true;
    Log::Error("Rendering is off: the shaders did not build");
    return false;
  }
  gl_ = std::move(r);
  return true;
}

// Takes the first object of that name that is active and in view, passing over others that share
// the name. A main camera drawing to a texture gives no point.
std::optional<vec2> RenderSystem::ScreenPointOf(const std::string& name) {
  Camera* cam = Camera::main();
  if (!cam || cam->targetTexture) return std::nullopt;
  const vec2 screen = cam->targetSize();
  for (const auto& o : engine_.objects()) {
    if (o->name() != name || !o->activeInHierarchy() || o->IsDestroying()) continue;
    Renderer* r = o->GetComponent<Renderer>();
    vec3 at = r ? r->bounds().center() : o->transform()->position();
    vec3 p = cam->WorldToScreenPoint(at);
    // Behind the camera or off the screen: not something a finger could press.
    if (p.z <= cam->nearClipPlane || p.x < 0 || p.y < 0 || p.x > screen.x || p.y > screen.y) continue;
    return vec2(p);
  }
  return std::nullopt;
}

SceneLights RenderSystem::GatherLights() const {
  SceneLights lights;
  for (Light* l : engine_.FindObjectsOfType<Light>()) {
    if (!l->enabled()) continue;
    // The first enabled directional light becomes the sun; further directional ones go into
    // neither field.
    if (l->type != Light::Type::Directional) lights.local.push_back(l);
    else if (!lights.sun) lights.sun = l;
  }
  return lights;
}

// The multisampled or smaller target when a camera draws to the window, else
// the window itself (0); `drawnSize` is what the cameras then draw into.
glm::ivec2 RenderSystem::WindowDrawSize() const {
  const vec2 window = engine_.screenSize();
  const float pixels = window.x * window.y;
  // The cap counts pixels, so each side scales by the square root: 2560 x 1440 is 3686400 pixels,
  // and with a cap of 921600 the ratio is 0.25, the scale 0.5 and the result 1280 x 720. A cap of
  // 0 or less means no limit.
  const float scale = quality_.maxPixels > 0 && pixels > float(quality_.maxPixels)
                          ? std::sqrt(float(quality_.maxPixels) / pixels) : 1.0f;
  return glm::ivec2(glm::round(window * scale));
}

bool RenderSystem::FillsWindow() {
  if (!gl_ || !GlContext::Current()) return false;
  const glm::ivec2 window(engine_.screenSize());
  if (!windowTarget_.WouldUse(WindowDrawSize(), window, quality_.msaa)) return false;
  const std::vector<Camera*> cams = SortedCameras();
  return std::any_of(cams.begin(), cams.end(), [](Camera* c) { return !c->targetTexture; });
}

unsigned RenderSystem::BeginWindowTarget(const std::vector<Camera*>& cams, vec2& drawnSize) {
  const vec2 window = engine_.screenSize();
  drawnSize = window;
  const bool toWindow = std::any_of(cams.begin(), cams.end(), [](Camera* c) { return !c->targetTexture; });
  if (!toWindow) return 0;
  const glm::ivec2 size = WindowDrawSize();
  const unsigned fbo = windowTarget_.Begin(size, glm::ivec2(window), quality_.msaa);
  if (fbo) drawnSize = vec2(size);
  return fbo;
}

void RenderSystem::Render() {
  if (!EnsureGl()) return;
  std::vector<Renderer*> renderers;
  for (Renderer* r : engine_.FindObjectsOfType<Renderer>())
    if (r->enabled()) renderers.push_back(r);
  const SceneLights lights = GatherLights();
  gl_->BeginFrame();
  const std::vector<Camera*> cams = SortedCameras();
  vec2 window;
  const unsigned windowFbo = BeginWindowTarget(cams, window);
  // Window pixels for each drawn pixel, such as 1440 / 720 = 2. The lower bound of 1 avoids
  // dividing by zero when the window has no height.
  const float upscale = engine_.screenSize().y / std::max(1.0f, window.y);
  for (Camera* cam : cams) {
    Ref<Camera> alive(cam);
    gl_->RenderCamera(*cam, renderers, lights, settings_, window, windowFbo, upscale);
    if (alive) AfterRender(*cam);
  }
  if (windowFbo) windowTarget_.ResolveToWindow();
  CountFrame();
  // Leave the window bound for whoever draws next (UI, screenshot).
  ForwardRenderer::BindWindow();
}

}  // namespace bh
