#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/render/ForwardRenderer.h"
#include "platform/render/WindowTarget.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSettings.h"

namespace bh {

class Camera;
class Component;
class Engine;

// Draws every enabled camera in ascending depth, then calls each camera's
// after-render callback and the listeners. The quality (settings.json
// "render_quality") decides which parts of the look are drawn. Without a GL context it draws
// nothing; cameras with a target texture still "render" their clear colour
// into it so read-back code keeps working headless.
class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;
  const char* systemName() const override { return "render"; }

  void OnSceneLoaded(const nlohmann::json& sceneSettings) override;
  void LateStep(float dt) override;
  void Render() override;
  // When window cameras draw into a target copied over the whole window.
  bool FillsWindow() override;
  // Where an active object called `name` shows on screen through the main
  // camera (its drawn bounds' centre), for input scripts' "click NAME".
  std::optional<vec2> ScreenPointOf(const std::string& name) override;

  // Scene look, changeable at run time.
  RenderSettings& settings() { return settings_; }
  void SetFog(float start, float end);
  void SetFogEnabled(bool on) { settings_.fog = on; }
  void SetFogColor(vec4 c) { settings_.fogColor = c; }

  // Called after every camera has drawn while `owner` lives; returns an id.
  int AddAfterRenderListener(Component* owner, std::function<void(Camera&)> fn);
  void RemoveAfterRenderListener(int id);
  std::size_t afterRenderListenerCount() const { return listeners_.size(); }

  // The whole run's quality; changing it rebuilds the shaders on the next frame.
  const RenderQuality& quality() const { return quality_; }
  void SetQuality(const RenderQuality& q);

  // Puts this frame's depth into the window for what draws in the world after
  // the cameras (world-space text); only then, as a scaled-up frame's depth
  // costs a full-screen pass.
  void DepthToWindow() { windowTarget_.DepthToWindow(); }

  bool hasGl() const { return gl_ != nullptr; }
  // Draw calls of the last frame's cameras (shadow passes not counted).
  int lastDrawCalls() const;
  // The last frame's counts: draw calls, shadow draw calls, culled objects, cameras.
  ForwardRenderer::Stats lastStats() const;

 private:
  struct Listener {
    int id;
    Ref<Component> owner;
    std::function<void(Camera&)> fn;
  };
  std::vector<Camera*> SortedCameras() const;
  void AfterRender(Camera& cam);
  bool EnsureGl();
  SceneLights GatherLights() const;
  unsigned BeginWindowTarget(const std::vector<Camera*>& cams, vec2& drawnSize);
  // Pixels the window cameras draw: fewer than the window's under a pixel cap.
  glm::ivec2 WindowDrawSize() const;
  void CountFrame();
  void LogStats() const;

  Engine& engine_;
  RenderSettings settings_;
  RenderQuality quality_;
  std::unique_ptr<ForwardRenderer> gl_;
  WindowTarget windowTarget_;
  // Totals for "render_stats": benchmarks read them from the log at exit.
  bool logStats_ = false;
  long long statFrames_ = 0, statDraws_ = 0, statShadowDraws_ = 0, statCulled_ = 0;
  bool glFailed_ = false;
  std::vector<Listener> listeners_;
  int nextListener_ = 1;
};

}  // namespace bh
