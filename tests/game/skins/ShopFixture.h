#pragma once
// The shop in a real engine with an offscreen GL window: the state object
// (tables, loader, progress), a saved record to start from, and helpers that
// open the shop and film every preview.
#include <any>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "platform/core/Log.h"
#include "platform/core/SdlWindow.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/SaveTool.h"
#include "player/MySkin.h"
#include "skins/ImageGift.h"
#include "skins/PanelSkinItem.h"
#include "skins/SkinsShop.h"
#include "state/EventManager.h"
#include "state/LoadSaveClass.h"
#include "state/SPlayerPrefs.h"
#include "state/StaticS.h"

namespace bh::test {

class ShopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto win = SdlWindow::Create("shop test", 640, 360, false);
    if (!win) GTEST_SKIP() << "no offscreen GL window";
    EngineConfig cfg;
    cfg.window = std::move(win);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    engine = MakeEngine(std::string("shop_") + info->test_suite_name() + "_" + info->name(), std::move(cfg));
    render = engine->GetSystem<RenderSystem>();
    // A record on disk, so the first read does not restore and reload the scene.
    SPlayerPrefs::Bind(*engine);
    LoadSaveClass::_SaveData();
    engine->Build(nlohmann::json::parse(R"({"name": "State", "components": [
        {"type": "StaticS"}, {"type": "EventManager"}]})"), nullptr, "test");
    Frames(1);
  }
  void TearDown() override { engine.reset(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(1.0f / 60);
  }
  SkinsShop* Open(bool full = true, bool body = false, bool legs = false, const std::string& path = "Skins/Players/") {
    GameObject* panel = engine->Instantiate("Skins/UI/PanelSkins");
    SkinsShop* shop = panel ? panel->GetComponent<SkinsShop>() : nullptr;
    if (!shop) return nullptr;
    shop->_SetupFull = full;
    shop->_SetupBody = body;
    shop->_SetupLegs = legs;
    shop->_path = path;
    Frames(1);
    return shop;
  }
  // Frames until every entry has its picture and the first is selected.
  void FilmAll(SkinsShop* shop) {
    for (int i = 0; i < 300 && !AllReady(shop); ++i) Frames(1);
    Frames(30);  // the automatic first selection waits 0.3 s
  }
  static bool AllReady(SkinsShop* shop) {
    for (auto& r : shop->_SkinItems)
      if (r && !r->_ReadyRender) return false;
    return true;
  }
  static PanelSkinItem* Entry(SkinsShop* shop, const std::string& path) {
    for (auto& r : shop->_SkinItems)
      if (r && r->_PrefabMaterialPath == path) return r.Get();
    return nullptr;
  }
  // Selects the entry as a tap on it does.
  static void Pick(SkinsShop* shop, const std::string& path) {
    PanelSkinItem* e = Entry(shop, path);
    ASSERT_TRUE(e) << path;
    e->_ClickSelf();
  }
  static bool Shown(const Ref<GameObject>& o) { return o && o->activeSelf(); }
  static bool Owns(const std::string& path) {
    for (const auto& s : StaticS::_SkinDictionary)
      if (s._PrefabMaterialPath == path) return s.stateUnlock;
    return false;
  }
  std::string Dump() const {
    LaunchOptions opts;
    opts.saveDir = engine->saveDir().string();
    std::ostringstream out, err;
    SaveTool::Run({"dump"}, opts, engine->settings(), out, err);
    return out.str();
  }
  int CountOf(const char* type) const {
    int n = 0;
    for (const auto& o : engine->objects())
      if (!o->IsDestroying() && o->activeInHierarchy() && o->name() == type) ++n;
    return n;
  }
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

  std::unique_ptr<Engine> engine;
  RenderSystem* render = nullptr;
};

}  // namespace bh::test
