#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/ComponentIndex.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/HookedComponents.h"
#include "platform/core/Input.h"
#include "platform/core/LaunchOptions.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/core/Window.h"

namespace bh {

class InputScript;
struct LoadContext;
class Prefab;      // platform/core/Prefab.h
class SceneAsset;  // platform/core/SceneAsset.h

struct EngineConfig {
  std::filesystem::path resourcesDir;
  std::filesystem::path saveDir;
  uint64_t seed = 1;
  bool headless = true;
  int width = 1280, height = 720;
  std::unique_ptr<Window> window;  // null: a NullWindow of width x height
  Settings settings;
  LaunchOptions options;
};

// Owns every object of the running scene and runs the frame. One at a time.
class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  static Engine* Current() { return current_; }

  // One frame, dt seconds of real time. Order:
  //  1 events -> input   2 fixed steps (FixedUpdate, physics, triggers)   3 taps
  //  4 Start   5 Update   6 async loads, timed sequences   7 LateUpdate, LateStep
  //  8 deferred destroys, then a pending scene load   9 render
  void Step(float dt);
  // Runs frames until quit or the options' frame/second limit.
  int Run();
  void Quit(int code = 0) { quit_ = true; exitCode_ = code; }
  bool quitting() const { return quit_; }

  // Objects.
  GameObject* CreateGameObject(const std::string& name = "GameObject", Transform* parent = nullptr);
  void Destroy(GameObject* obj);
  void Destroy(Component* c);
  GameObject* Instantiate(const Prefab& prefab, std::optional<vec3> position = std::nullopt,
                          std::optional<quat> rotation = std::nullopt, Transform* parent = nullptr);
  GameObject* Instantiate(const std::string& prefabPath, std::optional<vec3> position = std::nullopt,
                          std::optional<quat> rotation = std::nullopt, Transform* parent = nullptr);
  // Builds objects from a JSON object tree (as in scene and template files).
  GameObject* Build(const nlohmann::json& objectJson, Transform* parent, const std::string& source);
  GameObject* Find(const std::string& name) const;  // active objects only
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  template <class T> T* FindObjectOfType(bool includeInactive = false) const;
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // Scenes. LoadScene takes effect at the end of the frame.
  void LoadScene(const std::string& name);
  // Loads at once (start-up and tests). False when the scene cannot be read.
  bool LoadSceneNow(const std::string& name);
  const std::string& sceneName() const { return sceneName_; }
  int sceneLoadCount() const { return sceneLoads_; }
  const nlohmann::json& sceneSettings() const { return *sceneSettings_; }

  // Services.
  void AddSystem(std::unique_ptr<EngineSystem> s);
  template <class T> T* GetSystem() const;
  // Installed services, in the order the frame calls them.
  std::vector<std::string> systemNames() const;
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  Resources& resources() { return resources_; }
  Settings& settings() { return settings_; }
  const LaunchOptions& options() const { return options_; }
  Scheduler& scheduler() { return scheduler_; }
  Window& window() { return *window_; }
  vec2 screenSize() const { return window_->size(); }
  const std::filesystem::path& saveDir() const { return saveDir_; }
  void SetInputScript(std::unique_ptr<InputScript> script);

  // Application notifications, delivered to every active component.
  void NotifyApplicationPause(bool paused);
  void NotifyApplicationFocus(bool focused);
  // While held (a full-screen ad is up) the world does not advance.
  void SetWorldHeld(bool held) { held_ = held; }
  bool worldHeld() const { return held_; }
  // While paused (a pause or settings panel is open) game time stands still:
  // no fixed steps, no timed sequences, sounds held; the interface still runs
  // (taps, Update, layout, drawing). Holds nest: each holder releases its own.
  void HoldPause() { ++pauseHolds_; }
  void ReleasePause() { if (pauseHolds_ > 0) --pauseHolds_; }
  bool worldPaused() const { return pauseHolds_ > 0; }

  // Calls fn, logging an exception with the object, component and hook names.
  void Guard(Component* c, const char* hook, const std::function<void()>& fn);
  std::optional<vec2> ScreenPointOf(const std::string& name);
  // Ray through a screen point from the main camera; set by the renderer.
  std::function<std::optional<Ray>(vec2)> screenRay;

  // Internal, called by GameObject.
  void ActivateComponent(Component* c);
  void DeactivateComponent(Component* c);
  void IndexComponent(Component* c) { index_.Add(c, c->gameObject()->order_); }
  void UnindexComponent(Component* c) { index_.Remove(c); }
  // A started component leaves the frame's hook lists.
  void UnhookComponent(Component* c);
  // A component may have become due for Start (made, woken, enabled or its
  // object activated): the next frame looks for components to start.
  void MarkStartDue() { startDue_ = true; }

 private:
  void PhaseFixed(float dt);
  void PhaseTaps();
  void PhaseStart();
  void PhaseUpdate();
  void PhaseLate();
  void ProcessDestroys();
  void DestroyNow(GameObject* obj, std::unordered_set<GameObject*>& gone);
  void UnloadAll();
  void ApplyClearColor();
  void HookStarted(Component* c);
  template <class F> void ForEachLiveComponent(HookedComponents& list, F&& f);

  static Engine* current_;
  Settings settings_;
  LaunchOptions options_;
  std::unique_ptr<Window> window_;
  Time time_;
  Input input_;
  Random random_;
  Resources resources_;
  Scheduler scheduler_{time_};
  std::filesystem::path saveDir_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  mutable ComponentIndex index_;
  HookedComponents fixedHooked_, updateHooked_, lateHooked_;
  bool startDue_ = true;
  uint64_t objectsMade_ = 0;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::unique_ptr<InputScript> inputScript_;
  std::string sceneName_;
  std::string pendingScene_;
  std::unique_ptr<nlohmann::json> sceneSettings_;  // an object; kept out of line so this header stays light
  int sceneLoads_ = 0;
  double fixedAccumulator_ = 0;
  bool quit_ = false;
  int exitCode_ = 0;
  bool held_ = false;
  int pauseHolds_ = 0;
};

// Both read the index by type: object creation order, then component order.
template <class T> T* Engine::FindObjectOfType(bool includeInactive) const {
  std::vector<T*> out;
  index_.Collect<T>(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T> std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  index_.Collect<T>(out, includeInactive, false);
  return out;
}

template <class T> T* Engine::GetSystem() const {
  for (auto& s : systems_)
    if (auto* t = dynamic_cast<T*>(s.get())) return t;
  return nullptr;
}

}  // namespace bh
