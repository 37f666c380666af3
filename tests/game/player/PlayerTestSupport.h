#pragma once
// A headless match for player tests: event bus, ground, "Spawn", the real
// player and controls templates, and input fed at frame step 1.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "player/ButtobJump.h"
#include "player/CanvasControll.h"
#include "player/FPSController.h"
#include "player/MainCameraCollider.h"
#include "player/MySkin.h"
#include "state/EventManager.h"
#include "state/StaticS.h"

namespace bh::test {

// Runs queued input actions in the next frame's input step.
class InputFeeder : public EngineSystem {
 public:
  explicit InputFeeder(Engine& e) : e_(e) {}
  const char* systemName() const override { return "InputFeeder"; }
  void OnInput() override {
    auto now = std::move(queue_);
    queue_.clear();
    for (auto& f : now) f(e_.input());
  }
  void Next(std::function<void(Input&)> f) { queue_.push_back(std::move(f)); }

 private:
  Engine& e_;
  std::vector<std::function<void(Input&)>> queue_;
};

class PlayerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto f = std::make_unique<InputFeeder>(*engine);
    feeder = f.get();
    engine->AddSystem(std::move(f));
  }
  GameObject* Build(const nlohmann::json& j) { return engine->Build(j, nullptr, "test"); }
  GameObject* Box(const std::string& name, vec3 pos, vec3 size) {
    return Build({{"name", name}, {"position", {pos.x, pos.y, pos.z}}, {"scale", {size.x, size.y, size.z}},
                  {"components", {{{"type", "BoxCollider"}, {"fields", {{"navigationStatic", true}}}}}}});
  }
  // Bus, a 40 x 40 floor with its top at y = 0, and "Spawn" at the origin.
  void World() {
    engine->Instantiate("Engine/LoadWorld/EventSystem");
    Box("Floor", vec3(0, -0.5f, 0), vec3(40, 1, 40));
    Build({{"name", "Spawn"}, {"position", {0, 0, 0}}});
  }
  // The controls layer and the player, as a match creates them; runs their Start.
  FPSController* Player(bool controls = true) {
    if (controls) engine->Instantiate("Engine/LoadWorld/CanvasControll");
    GameObject* p = engine->Instantiate("Engine/LoadWorld/MyPlayer");
    Frames(1);
    return p ? p->GetComponent<FPSController>() : nullptr;
  }
  void Key(Key k, bool down) {
    feeder->Next([k, down](Input& in) { down ? in.KeyDown(k) : in.KeyUp(k); });
  }
  void Next(std::function<void(Input&)> f) { feeder->Next(std::move(f)); }
  // Counts raises of an event while alive.
  struct EventCounter : Component {
    int count = 0;
    void Hit(const std::any&) { ++count; }
  };
  EventCounter* Count(const std::string& event) {
    auto* c = engine->CreateGameObject("counter_" + event)->AddComponent<EventCounter>();
    EventManager::StartListening(event, c, &EventCounter::Hit);
    return c;
  }
  InputFeeder* feeder = nullptr;
};

}  // namespace bh::test
