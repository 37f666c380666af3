/*
 * Checks that an open pause or settings panel holds the whole world, that leaving the panel
 * releases it, and that a replay carries the last difficulty into the lobby. Match builds a
 * running game, input scripts or button clicks open and close panels, and a probe component
 * together with the monster's position shows whether time moves. The replay tests start from a
 * result screen or the lobby and follow the scene changes. They rely on StaticS and GameMode
 * statics, which survive a scene load.
 */
#include <filesystem>

#include "HuntFixture.h"
#include "platform/ui/Text.h"
#include "flow/CanvasPause.h"
#include "flow/GameMode.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/InputScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"

namespace bh::test {
namespace {

// Counts what the world does while a panel is open.
struct WorldProbe : Component {
  int fixedSteps = 0;
  bool waited = false;
  void Start() override { StartCoroutine(WaitASecond()); }
  void FixedUpdate() override { ++fixedSteps; }
  Coroutine WaitASecond() {
    // Waits on the world's clock, so a hold stretches it: the flag stays false for as long as the
    // panel is open.
    co_await Wait(1.0);
    waited = true;
  }
};

class PauseTest : public HuntTest {
 protected:
  void Script(const std::string& text) { UseScript(*engine, text); }
  void Press(const std::string& name) {
    GameObject* o = engine->Find(name);
    // Find does not return inactive objects, so a button that is not shown fails here. The
    // assertion leaves only this helper; the calling test goes on.
    ASSERT_NE(o, nullptr) << name;
    o->GetComponent<Button>()->Click();
  }
  // A desktop match: controls layer, player, and the monster walking to a far point.
  void Match() {
    StaticS::_Device = "desktop";
    StaticS::_GameMode = 1;
    // The point is 55 units ahead of the monster's start at z -20, far enough that it is still
    // walking when the test samples its position.
    World([this] { Patrol(vec3(0, 0, 35)); });
    engine->Instantiate("Engine/LoadWorld/CanvasControll");
    // The monster faces +Z from z -20, so the player at z -30 starts behind it and well to the
    // side.
    player = Player(vec3(30, 0, -30));
    monster = Monster(vec3(0, 0, -20));
    Seconds(6);  // the monster has its points and walks
  }
  FPSController* player = nullptr;
  BlueMonster* monster = nullptr;
};

TEST_F(PauseTest, EscHoldsTheWorldUntilResume) {
  Match();
  auto* probe = Build({{"name", "Probe"}})->AddComponent<WorldProbe>();
  Frames(1);
  ASSERT_TRUE(engine->input().cursorLocked());
  const vec3 walking = monster->transform()->position();
  // Proves that the monster moves at all; otherwise the check that it stands still during the
  // pause would pass for the wrong reason.
  Frames(5);
  ASSERT_GT(glm::distance(walking, monster->transform()->position()), 0.01f) << "the monster walks before the pause";

  Script("0 key down Escape\n0 key up Escape\n");
  Frames(2);
  ASSERT_NE(engine->Find("CanvasPause"), nullptr);
  EXPECT_TRUE(engine->worldPaused());
  EXPECT_FALSE(engine->input().cursorLocked()) << "the pointer is free for the panel";
  // Sampled once the pause has taken hold, so time and step count can be compared for equality.
  const double time = engine->time().time;
  const int steps = probe->fixedSteps;
  const vec3 held = monster->transform()->position();
  // Three seconds of frames exceed the probe's one-second wait, so a sequence that ignored the
  // hold would have finished.
  Seconds(3);
  EXPECT_EQ(engine->time().time, time);
  EXPECT_EQ(probe->fixedSteps, steps) << "no physics steps";
  EXPECT_FALSE(probe->waited) << "timed sequences wait";
  EXPECT_LT(glm::distance(held, monster->transform()->position()), 1e-4f) << "navigation holds";
  EXPECT_TRUE(engine->GetSystem<AudioSystem>()->paused());
  EXPECT_FALSE(std::filesystem::exists(engine->saveDir() / "SaveFile.es3")) << "pausing saves nothing";

  Press("ResumeButton");
  Frames(2);
  EXPECT_FALSE(engine->worldPaused());
  EXPECT_EQ(engine->Find("CanvasPause"), nullptr);
  EXPECT_TRUE(engine->input().cursorLocked());
  EXPECT_FALSE(engine->GetSystem<AudioSystem>()->paused());
  // A few frames of the wait had passed before the pause, so 1.1 seconds more surely complete it.
  Seconds(1.1);
  EXPECT_TRUE(probe->waited);
  EXPECT_GT(probe->fixedSteps, steps);
  EXPECT_GT(glm::distance(held, monster->transform()->position()), 0.01f);
}

TEST_F(PauseTest, SettingsFromThePauseKeepTheHoldAndOnlyOnePanelOpens) {
  Match();
  Script("0 key down Escape\n0 key up Escape\n");
  Frames(2);
  Press("SettingsButton");
  Frames(2);
  EXPECT_EQ(engine->Find("CanvasPause"), nullptr);
  ASSERT_NE(engine->Find("CanvasSetup"), nullptr);
  // The pause panel is already gone here, so the hold must pass to the settings panel without a
  // gap.
  EXPECT_TRUE(engine->worldPaused());
  Script("0 key down Escape\n0 key up Escape\n");
  Frames(2);
  EXPECT_EQ(engine->Find("CanvasPause"), nullptr) << "no pause panel over the settings";
  Press("ReturnButton");
  Frames(2);
  EXPECT_FALSE(engine->worldPaused());
}

TEST_F(PauseTest, MainMenuFromAPanelLetsTheSceneChangeRun) {
  for (const char* via : {"pause", "settings"}) {
    SCOPED_TRACE(via);
    // The old engine is destroyed first; with the assignment alone the new one would be built
    // while the old still lived. Each route starts from a fresh match.
    engine.reset();
    engine = MakeEngine(std::string("pause_menu_") + via);
    Match();
    engine->Instantiate(std::string(via) == "pause" ? "UI/CanvasPause" : "UI/CanvasSetup");
    Frames(2);
    ASSERT_TRUE(engine->worldPaused());
    Press("MainMenuButton");
    // The scene change needs about two seconds to run. Had it stayed under the panel's hold, the
    // scene would never become "Main".
    Seconds(2.2);
    EXPECT_EQ(engine->sceneName(), "Main");
    EXPECT_FALSE(engine->worldPaused());
  }
}

TEST_F(PauseTest, PlayAgainOpensTheLobbyChooserOnTheLastDifficulty) {
  StaticS::_GameMode = 2;
  ASSERT_TRUE(engine->LoadSceneNow("GameOver"));
  Seconds(5.2);
  Press("PlayAgainButton");
  Press("PlayAgainButton");  // a second press starts no second change
  Seconds(2.2);
  ASSERT_EQ(engine->sceneName(), "Lobby");
  Frames(3);
  GameObject* panel = engine->Find("ModePanel");
  ASSERT_NE(panel, nullptr) << "the chooser is open at once";
  EXPECT_EQ(engine->FindObjectOfType<Dropdown>()->value, 2);
  // The replay request is used up on arrival, so a later visit to the lobby opens normally.
  EXPECT_FALSE(GameMode::_Replay);
  // Playing without touching the list must keep difficulty 2, since the list was preset to it.
  Press("PlayButton");
  EXPECT_EQ(StaticS::_GameMode, 2);
}

// The button's caption beside its arrow, in the player's language, on both result screens.
TEST_F(PauseTest, PlayAgainCaptionComesInTheResolvedLanguage) {
  for (const char* scene : {"Win", "GameOver"})
    for (auto [language, caption] : {std::pair<const char*, const char*>{"English", "Play again"},
                                     {"Russian", "Играть снова"}, {"Japanese", "もう一度遊ぶ"}}) {
      // Set before the load, so that the screen is built with this language already chosen.
      StaticS::_Language = language;
      ASSERT_TRUE(engine->LoadSceneNow(scene));
      Seconds(5.2);  // the panels show after a while
      GameObject* label = engine->Find("PlayAgainCaption");
      ASSERT_NE(label, nullptr) << scene;
      EXPECT_EQ(label->GetComponent<Text>()->text, caption) << scene << " " << language;
    }
}

TEST_F(PauseTest, TheLobbyFromTheMenuStillOpensOnNormal) {
  StaticS::_GameMode = 2;
  ASSERT_TRUE(engine->LoadSceneNow("Lobby"));
  Frames(3);
  EXPECT_EQ(engine->Find("ModePanel"), nullptr);
  // The chooser is closed, so its list is inactive and the search has to include inactive objects.
  // It stands at 1 although the last difficulty was 2, because no replay was asked for.
  EXPECT_EQ(engine->FindObjectOfType<Dropdown>(true)->value, 1);
}

}  // namespace
}  // namespace bh::test
