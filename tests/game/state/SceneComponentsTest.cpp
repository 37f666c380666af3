// The match bootstrap and the small scene components.
#include "StateFixture.h"
#include "messages/CanvasMain.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "state/DestroyObject.h"
#include "state/DeviceInfo.h"
#include "text/Level.h"
#include "state/LevelDestroy.h"
#include "state/NoRender.h"
#include "text/TranslateTex.h"

namespace bh::test {
namespace {

// Runs single components in an otherwise empty scene. Each test builds its own objects and steps
// frames to let them start.
class SceneComponentsTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    ASSERT_TRUE(engine->LoadSceneNow("Empty"));
    StaticS::initialization = true;  // progress loaded earlier in the process: no restore reload here
  }
};

// All cases run at level 3, and -1 stands for a bound that is not set. Start and finish work only
// as a pair and include both ends: 2 to 4 and 3 to 3 show, 2 alone does not. After shows at 3 but
// not at 4, to shows at 3 but not at 2. With no bound set, the authored _Show decides.
TEST_F(SceneComponentsTest, LevelDestroyDecidesOnceAtStart) {
  struct Case {
    int32_t start, finish, after, to;
    bool authoredShow, shows;
  } cases[] = {
      {2, 4, -1, -1, false, true},   {4, 6, -1, -1, false, false}, {-1, -1, 3, -1, false, true},
      {-1, -1, -1, 2, false, false}, {-1, -1, -1, -1, false, false}, {-1, -1, -1, -1, true, true},
      {2, -1, -1, -1, false, false}, {3, 3, -1, -1, false, true},   {-1, -1, 4, -1, false, false},
      {-1, -1, -1, 3, false, true},
  };
  StaticS::_LevelPlayer = 3;
  std::vector<GameObject*> objs;
  for (const Case& c : cases) {
    GameObject* g = engine->CreateGameObject("Gated");
    auto* d = g->AddComponent<LevelDestroy>();
    // The fields are filled in before the first frame, because the component reads them when it
    // starts.
    d->_LevelStart = c.start;
    d->_LevelFinish = c.finish;
    d->_LevelAfter = c.after;
    d->_LevelTo = c.to;
    d->_Show = c.authoredShow;
    objs.push_back(g);
  }
  Frames(1);
  StaticS::_LevelPlayer = 5;  // a later change does not show or hide again
  Frames(1);
  // Hidden objects are only made inactive, not destroyed, so the stored pointers can still be
  // asked.
  for (std::size_t i = 0; i < objs.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(objs[i]->activeSelf(), c.shows) << c.start << " " << c.finish << " " << c.after << " " << c.to;
  }
}

// Money, player state and match time get odd values first, so that the reset can be seen. Money
// itself is kept, and its 40 is noted as the match's starting amount.
TEST_F(SceneComponentsTest, BootstrapResetsTheMatchAndBuildsTheStandardObjects) {
  StaticS::_Money = 40;
  StaticS::_StatePlayer = "dead";
  LoadGame::_TimeGame = 12;
  GameObject* boot = engine->CreateGameObject("LoadGame");
  boot->AddComponent<LoadGame>();
  Frames(1);
  EXPECT_EQ(LoadGame::_StartMoney, 40);
  EXPECT_EQ(StaticS::_StatePlayer, "normal");
  EXPECT_NE(boot->GetComponent<StaticS>(), nullptr);
  EXPECT_NE(boot->GetComponent<PrefabS>(), nullptr);
  for (const char* name : {"EventSystem", "CanvasControll", "CanvasMain", "MyPlayer"})
    EXPECT_NE(engine->Find(name), nullptr) << name;
  ASSERT_TRUE(StaticS::_Canvas);
  EXPECT_EQ(StaticS::_Canvas->name(), "CanvasMain");
  EXPECT_NE(StaticS::_Canvas->GetComponent<CanvasMain>(), nullptr);
  EXPECT_NE(EventManager::instance(), nullptr) << "the event system template carries the bus";
  // The clock was at 12, so a small value proves the reset. It need not be exactly 0, because the
  // first frame already counts.
  EXPECT_LT(LoadGame::_TimeGame, 0.1f);
}

TEST_F(SceneComponentsTest, DesktopMatchHasNoFirstPersonOption) {
  for (const char* device : {"mobile", "desktop"}) {
    // Cleared in each round, so that true can only come from the bootstrap. On mobile it has to
    // stay false.
    CanvasSetup::_hideFirstPersonView = false;
    StaticS::_Device = device;
    engine->CreateGameObject("LoadGame")->AddComponent<LoadGame>();
    Frames(1);
    EXPECT_EQ(CanvasSetup::_hideFirstPersonView, std::string(device) != "mobile") << device;
  }
}

// At 60 frames a second, 60 frames add 1 s. With the scale at 0 nothing is added, and at 2 just 30
// frames add another second.
TEST_F(SceneComponentsTest, MatchTimeCountsGameTimeAndStopsAtTimeScaleZero) {
  engine->CreateGameObject("LoadGame")->AddComponent<LoadGame>();
  Frames(60);
  const float running = LoadGame::_TimeGame;
  EXPECT_NEAR(running, 1.0f, 1e-3);  // the first frame counts too
  engine->time().timeScale = 0;
  Frames(60);
  EXPECT_FLOAT_EQ(LoadGame::_TimeGame, running);
  engine->time().timeScale = 2;
  Frames(30);
  EXPECT_NEAR(LoadGame::_TimeGame, running + 1.0f, 1e-3);
}

TEST_F(SceneComponentsTest, DestroyObjectRemovesItsObjectAfterItsTime) {
  GameObject* g = engine->CreateGameObject("Smoke");
  g->AddComponent<DestroyObject>()->_TimeLeft = 0.5f;
  // The reference turns false once the object is gone, which a raw pointer could not show. With
  // 0.5 s to live, the object is there at 0.33 s and gone at 0.67 s.
  Ref<GameObject> ref(g);
  Frames(20);
  EXPECT_TRUE(ref);
  Frames(20);
  EXPECT_FALSE(ref);
}

TEST_F(SceneComponentsTest, LevelLabelFillsAfterAShortWait) {
  // The table of texts has to be filled first, since the expected label is built from its entry 8.
  TranslateTex::InitializationRun();
  StaticS::_LevelPlayer = 7;
  GameObject* g = engine->CreateGameObject("Label");
  auto* text = g->AddComponent<Text>();
  text->text = "authored";
  g->AddComponent<Level>()->_textValue = text;
  Frames(1);
  // The authored text is cleared at once, so it is not seen during the wait. Half a second later
  // the label reads entry 8 followed by the level.
  EXPECT_EQ(text->text, "");
  Frames(30);
  EXPECT_EQ(text->text, TranslateTex::_TranslateTex.at(8) + ": 7");
}

// Only the renderer component on the same object is switched off. The object stays active, so its
// children keep drawing.
TEST_F(SceneComponentsTest, NoRenderHidesOnlyItsOwnRenderer) {
  GameObject* g = engine->CreateGameObject("Hidden");
  auto* own = g->AddComponent<MeshRenderer>();
  GameObject* child = engine->CreateGameObject("Child", g->transform());
  auto* childRenderer = child->AddComponent<MeshRenderer>();
  g->AddComponent<NoRender>();
  Frames(1);
  EXPECT_FALSE(own->enabled());
  EXPECT_TRUE(childRenderer->enabled());
  EXPECT_TRUE(g->activeSelf());
}

TEST_F(SceneComponentsTest, DeviceInfoShowsVersionAndDevice) {
  StaticS::_Device = "mobile";
  GameObject* g = engine->CreateGameObject("Info");
  auto* text = g->AddComponent<Text>();
  g->AddComponent<DeviceInfo>()->_Text = text;
  Frames(1);
  // The text is version, blank, device and a closing blank, which is part of the exact form.
  EXPECT_EQ(text->text, engine->settings().GetString("version") + " mobile ");
}

}  // namespace
}  // namespace bh::test
