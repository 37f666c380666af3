#pragma once
// A headless hunt: shared state at program start, a floor with its
// navigation mesh, "Spawn", the real player and the monster template.
#include <string>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "ads/ADSNolli.h"
#include "characters/BlueMonster.h"
#include "flow/CanvasRate.h"
#include "flow/CanvasSetup.h"
#include "flow/Policy.h"
#include "game/state/StateFixture.h"
#include "platform/nav/NavSystem.h"
#include "platform/web/WebSystem.h"
#include "player/CanvasControll.h"
#include "player/FPSController.h"
#include "player/MainCameraCollider.h"

namespace bh::test {

class HuntTest : public EngineTest {
 protected:
  void SetUp() override {
    opened.clear();
    EngineTest::SetUp();
    engine->GetSystem<WebSystem>()->urls().SetBackend([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    // Offline unless a test says otherwise: whether this machine reaches the
    // public probe page must not change what the scenes do.
    engine->settings().Set("probe_address", "");
  }
  void TearDown() override {
    EngineTest::TearDown();
  }
  GameObject* Build(const nlohmann::json& j) { return engine->Build(j, nullptr, "test"); }
  GameObject* Box(const std::string& name, vec3 pos, vec3 size, bool walkable = true) {
    return Build({{"name", name},
                  {"position", {pos.x, pos.y, pos.z}},
                  {"components", {{{"type", "BoxCollider"},
                                   {"fields", {{"size", {size.x, size.y, size.z}}, {"navigationStatic", walkable}}}}}}});
  }
  // Event bus, an 80 x 80 floor (top at y = 0) and "Spawn" far behind the origin.
  void World(const std::function<void()>& extraGeometry = {}) {
    Build({{"name", "Bus"}, {"components", {{{"type", "EventManager"}}}}});
    Box("Floor", vec3(0, -0.5f, 0), vec3(80, 1, 80));
    Build({{"name", "Spawn"}, {"position", {0, 0, -30}}});
    if (extraGeometry) extraGeometry();
    engine->GetSystem<NavSystem>()->Build(NavBuildSettings{});
  }
  FPSController* Player(vec3 at) {
    GameObject* p = engine->Instantiate("Engine/LoadWorld/MyPlayer");
    Frames(1);
    FPSController* c = p ? p->GetComponent<FPSController>() : nullptr;
    if (c) {
      StaticS::_FPSController = c;
      c->_SetPosition(at);
    }
    return c;
  }
  // The monster at `at`, facing +Z; its Start runs with the next frame.
  BlueMonster* Monster(vec3 at = vec3(0)) {
    GameObject* m = engine->Instantiate("Bots/Enemy/BlueMonster", at, quat(1, 0, 0, 0));
    return m ? m->GetComponent<BlueMonster>() : nullptr;
  }
  // An ad manager that is online from the start, with an interstitial loaded
  // by the in-process ad network once the next half second has passed.
  ADSNolli* OnlineAds() {
    ADSNolli::_StateInternet = true;
    auto* ads = Build({{"name", "ADS"}})->AddComponent<ADSNolli>();
    ads->showInterstitial = true;
    return ads;
  }
  int CountActive(const std::string& name) {
    int n = 0;
    for (auto& o : engine->objects())
      if (o->name() == name && o->activeInHierarchy() && !o->IsDestroying()) ++n;
    return n;
  }
  void Patrol(vec3 at) { Build({{"name", "Point"}, {"position", {at.x, at.y, at.z}}, {"components", {{{"type", "ClassPoints0"}}}}}); }
  std::vector<std::string> opened;
};

}  // namespace bh::test
