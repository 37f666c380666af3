#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/MathUtil.h"

namespace bh {

class Engine;

// A service plugged into the frame (rendering, physics, navigation, UI, audio,
// ads). The engine calls these at fixed places of the frame; see Engine::Step.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual const char* systemName() const = 0;

  // Scene lifecycle: before the old objects go, after the new ones are built.
  virtual void OnSceneUnloading() {}
  virtual void OnSceneLoaded(const nlohmann::json& sceneSettings) { (void)sceneSettings; }
  // Frame step 1, after input events: systems that feed input (sticks, ads).
  virtual void OnInput() {}
  // Frame step 2: after each round of FixedUpdate (physics step, trigger calls).
  virtual void FixedStep(float dt) { (void)dt; }
  // Frame step 3: a tap at a screen point. Return true to consume it; systems
  // are asked in ascending tapPriority() (UI first, then world objects).
  virtual int tapPriority() const { return 100; }
  virtual bool HandleTap(vec2 screenPoint) { (void)screenPoint; return false; }
  // Frame step 7: after LateUpdate (animation, audio listener, crowd sync).
  virtual void LateStep(float dt) { (void)dt; }
  // Frame step 9: drawing; only when a window exists.
  virtual void Render() {}
  // True when this frame's Render will fill every pixel of the window: the
  // engine then leaves the window uncleared (a full-screen write for nothing).
  virtual bool FillsWindow() { return false; }
  // While the world is held (a full-screen ad), only this runs instead of steps 2-8.
  virtual void HeldStep(float unscaledDt) { (void)unscaledDt; }
  // Screen point of an active element or on-screen object called `name`, for
  // input scripts' "tap NAME".
  virtual std::optional<vec2> ScreenPointOf(const std::string& name) { (void)name; return std::nullopt; }
};

// The order in which the services are installed, which is also the order in
// which each frame step calls them (see Engine::Step):
//   Ui          input feeders: the UI raycaster, taps on widgets, sticks
//   Physics     fixed steps, triggers, taps on world colliders
//   Nav         agents follow their paths after physics moved the world
//   Animation   LateStep after LateUpdate: poses for this frame
//   Render      the 3D cameras
//   UiRender    canvases over the 3D view
//   Audio       the listener after the camera settled
//   Ads         full-screen ads hold the world; drawn over everything
//   Web         HTTP completions on the main thread
//   Screenshot  reads the finished frame back
enum class SystemOrder : int {
  Ui = 10,
  Physics = 20,
  Nav = 30,
  Animation = 45,
  Render = 50,
  UiRender = 55,
  Audio = 60,
  Ads = 70,
  Web = 75,
  Screenshot = 95,
};

// Services register a factory at start-up; every Engine made afterwards gets
// one instance of each, in SystemOrder (which also orders their calls).
class SystemRegistry {
 public:
  using Factory = std::function<std::unique_ptr<EngineSystem>(Engine&)>;
  static void Register(SystemOrder order, const char* name, Factory f);
  static void InstallAll(Engine& engine);
};

// BH_SYSTEM(PhysicsSystem, Physics);
#define BH_SYSTEM(Type, Order)                                                           \
  static const bool bh_system_##Type = [] {                                              \
    ::bh::SystemRegistry::Register(::bh::SystemOrder::Order, #Type, [](::bh::Engine& e) { \
      return std::unique_ptr<::bh::EngineSystem>(new Type(e));                           \
    });                                                                                  \
    return true;                                                                         \
  }()

}  // namespace bh
