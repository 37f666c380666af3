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
  // While the world is held (a full-screen ad), only this runs instead of steps 2-8.
  virtual void HeldStep(float unscaledDt) { (void)unscaledDt; }
  // Screen point of an active element or on-screen object called `name`, for
  // input scripts' "tap NAME".
  virtual std::optional<vec2> ScreenPointOf(const std::string& name) { (void)name; return std::nullopt; }
};

// Services register a factory at start-up; every Engine made afterwards gets
// one instance of each, in ascending order (which also orders their calls).
class SystemRegistry {
 public:
  using Factory = std::function<std::unique_ptr<EngineSystem>(Engine&)>;
  static void Register(int order, const char* name, Factory f);
  static void InstallAll(Engine& engine);
};

// BH_SYSTEM(PhysicsSystem, 20);  orders: input/ui 10, physics 20, nav 30,
// render 50, audio 60, ads 70.
#define BH_SYSTEM(Type, Order)                                                           \
  static const bool bh_system_##Type = [] {                                              \
    ::bh::SystemRegistry::Register(Order, #Type, [](::bh::Engine& e) {                   \
      return std::unique_ptr<::bh::EngineSystem>(new Type(e));                           \
    });                                                                                  \
    return true;                                                                         \
  }()

}  // namespace bh
