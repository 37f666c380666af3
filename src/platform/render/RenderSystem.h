#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/render/RenderSettings.h"

namespace bh {

class Camera;
class Component;
class Engine;
class ForwardRenderer;

// Draws every enabled camera in ascending depth, then calls each camera's
// after-render callback and the listeners. Without a GL context it draws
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

  bool hasGl() const { return gl_ != nullptr; }
  int lastDrawCalls() const;

 private:
  struct Listener {
    int id;
    Ref<Component> owner;
    std::function<void(Camera&)> fn;
  };
  std::vector<Camera*> SortedCameras() const;
  void AfterRender(Camera& cam);
  bool EnsureGl();

  Engine& engine_;
  RenderSettings settings_;
  std::unique_ptr<ForwardRenderer> gl_;
  bool glFailed_ = false;
  std::vector<Listener> listeners_;
  int nextListener_ = 1;
};

}  // namespace bh
