/*
 * Drives the consent, main menu, lobby, win and game-over scenes in a headless engine and checks
 * what is shown, what is saved and which scene follows. A test first sets static state or the save
 * file where the scene needs it, then loads, presses buttons by object name and lets game time
 * run. Time matters throughout: panels come up some seconds after loading and a scene change
 * follows its button with a delay, so the waits sit just past those moments. Results are read from
 * the static fields, the save file and the engine's scene name.
 */
#include "HuntFixture.h"
#include "flow/EnterRoom.h"
#include "flow/ControllerSceneWin.h"
#include "flow/GameMode.h"
#include "flow/MainController.h"
#include "platform/core/MethodBinding.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include <fstream>
#include <iterator>

namespace bh::test {
namespace {

class ScreensTest : public HuntTest {
 protected:
  // The four frames let the scene's start-up code run. A failed ASSERT here leaves only this
  // helper, and the test goes on.
  void Load(const std::string& scene) {
    ASSERT_TRUE(engine->LoadSceneNow(scene));
    Frames(4);
  }
  // Find passes over switched-off objects, so this tells whether the object is active, not merely
  // whether the scene has it.
  bool Shown(const std::string& name) { return engine->Find(name) != nullptr; }
  // Only an active button can be pressed, so a test must first wait until its panel is up.
  void Press(const std::string& name) {
    GameObject* o = engine->Find(name);
    ASSERT_NE(o, nullptr) << name;
    o->GetComponent<Button>()->Click();
  }
  SaveFile File() const { return SaveFile::FromSettings(engine->settings(), engine->saveDir()); }
};

TEST_F(ScreensTest, MainMenuAppearsAfterFourSeconds) {
  Load("Main");
  EXPECT_FALSE(Shown("PlayButton"));
  Seconds(3.8);
  EXPECT_FALSE(Shown("PlayButton"));
  // 3.8 + 0.4 = 4.2 s, plus the frames run in Load: the two checks bracket the four-second mark.
  Seconds(0.4);
  EXPECT_TRUE(Shown("PlayButton"));
  EXPECT_TRUE(CanvasControll::_showCursorAlways);
  EXPECT_FALSE(engine->input().cursorLocked());
}

// Reads the file unchanged, for an exact comparison; a file that cannot be opened gives an empty
// string.
std::string Bytes(const std::filesystem::path& f) {
  std::ifstream in(f, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(ScreensTest, ConsentFirstStartWaitsForAnAnswer) {
  Load("Policy");
  Seconds(3);
  EXPECT_EQ(engine->sceneName(), "Policy");
  EXPECT_EQ(Policy::_Policy, -1);
  EXPECT_EQ(engine->Find("Title")->GetComponent<Text>()->text, "Data protection in the game \"Blue Hunt\"");
  EXPECT_EQ(engine->Find("PanelWebGL"), nullptr);
  Press("YesButton");
  EXPECT_EQ(Policy::_Policy, 0);
  // Yes is stored as 0 and No as 1, while -1 means unanswered. With -1 as the fallback, a missing
  // entry cannot pass for a Yes.
  EXPECT_EQ(File().LoadInt("_Policy", -1).value, 0);
  Seconds(2.1);
  EXPECT_EQ(engine->sceneName(), "Main");
}

// The question shows on the first frame; the room behind it is first drawn a
// frame or two later, under a veil that then thins to its see-through shade.
TEST_F(ScreensTest, ConsentRoomFadesInBehindThePanel) {
  // Not through Load, whose four frames would already run past the first frame examined here.
  ASSERT_TRUE(engine->LoadSceneNow("Policy"));
  const float shade = 0xa0 / 255.0f;
  Frames(1);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(engine->Find("PanelAndroid")->GetComponent<Image>()->color.a, 1.0f);
  EXPECT_TRUE(engine->Find("YesButton")->GetComponent<Button>()->isActiveAndEnabled());
  // A first start reads no save and builds the scene once more: a frame later.
  for (int i = 0; i < 3 && !Camera::main(); ++i) Frames(1);
  ASSERT_NE(Camera::main(), nullptr);
  // Looked up only now, since the scene may have been built again since the first frame.
  Image* veil = engine->Find("PanelAndroid")->GetComponent<Image>();
  EXPECT_EQ(veil->color.a, 1.0f);
  Seconds(0.2);
  // Partway through the fade: the alpha lies between about 0.68 and 0.95, on its way from 1 to
  // 160/255, about 0.63.
  EXPECT_GT(veil->color.a, shade + 0.05f);
  EXPECT_LT(veil->color.a, 0.95f);
  Seconds(0.3);
  EXPECT_NEAR(veil->color.a, shade, 1e-6f);
}

// Leaving before the fade ends leaves no camera switched off and no veil opaque.
TEST_F(ScreensTest, ConsentAnsweredOnTheFirstFrameStillShowsTheRoom) {
  ASSERT_TRUE(engine->LoadSceneNow("Policy"));
  Camera* cam = engine->FindObjectOfType<Camera>();
  GameObject* panel = engine->Find("PanelAndroid");
  // No frame runs after this, so switching the panel off must itself restore the camera and the
  // veil.
  panel->SetActive(false);
  EXPECT_TRUE(cam->enabled());
  EXPECT_NEAR(panel->GetComponent<Image>()->color.a, 0xa0 / 255.0f, 1e-6f);
}

TEST_F(ScreensTest, StoredAnswerPassesStraightToMain) {
  // Saved before loading, because the scene decides at its start whether to ask.
  File().SaveInt("_Policy", 1);
  Load("Policy");
  EXPECT_EQ(Policy::_Policy, 1);
  EXPECT_NE(engine->Find("LoadADS"), nullptr);
  Seconds(2.1);
  EXPECT_EQ(engine->sceneName(), "Main");
}

TEST_F(ScreensTest, NoAnswerIsStoredToo) {
  Load("Policy");
  Press("NoButton");
  EXPECT_EQ(File().LoadInt("_Policy", -1).value, 1);
}

TEST_F(ScreensTest, PolicyLinkOpensThePrivacyPage) {
  Load("Policy");
  Press("LinkButton");
  // The fixture's URL backend records the address instead of opening it; the count is asserted
  // before the element is read.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], engine->settings().GetString("link_policy"));
}

TEST_F(ScreensTest, PrivacyButtonAsksAgain) {
  File().SaveInt("_Policy", 0);
  Load("Main");
  Seconds(4.2);
  Press("PrivacyButton");
  EXPECT_EQ(Policy::_Policy, -1);
  // The fallback is 0 here, so only a -1 really written to the file passes.
  EXPECT_EQ(File().LoadInt("_Policy", 0).value, -1);
  Seconds(2.1);
  EXPECT_EQ(engine->sceneName(), "Policy");
  // A stored -1 must count as no answer; otherwise the scene would move on to Main in this time.
  Seconds(3);
  EXPECT_EQ(engine->sceneName(), "Policy");
}

TEST_F(ScreensTest, RatingPromptOnlyAfterAWin) {
  Load("Main");
  EXPECT_EQ(engine->Find("CanvasRate"), nullptr);
  StaticS::_LevelPlayer = 1;
  StaticS::initialization = true;  // keep the level: the progress is not read again
  Load("Main");
  EXPECT_NE(engine->Find("CanvasRate"), nullptr);
}

TEST_F(ScreensTest, MainPlayGoesToLobby) {
  Load("Main");
  Seconds(4.2);
  Press("PlayButton");
  Seconds(2.1);
  EXPECT_EQ(engine->sceneName(), "Lobby");
}

TEST_F(ScreensTest, ChooserOpensOnNormalAndPlaysIt) {
  Load("Lobby");
  auto* chooser = engine->FindObjectOfType<GameMode>();
  ASSERT_NE(chooser, nullptr);
  Dropdown* list = chooser->_Dropdown.Get();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->value, 1);
  EXPECT_EQ(list->options, (std::vector<std::string>{"Ghost", "Normal", "Hard"}));
  // A different mode is set first, so the 1 found after _Play must come from the list's selection,
  // index 1, "Normal".
  StaticS::_GameMode = 2;
  chooser->_Play();
  EXPECT_EQ(StaticS::_GameMode, 1);
  Seconds(2.1);
  EXPECT_EQ(engine->sceneName(), "Game");
}

TEST_F(ScreensTest, LobbyRoomWithoutSceneOnlyLogs) {
  Load("Lobby");
  LogCapture log;
  auto* p = StaticS::_FPSController.Get();
  ASSERT_NE(p, nullptr);
  GameObject* room = engine->Find("RoomGameBrumbo");
  ASSERT_NE(room, nullptr);
  // Only the name differs from the train room test below, which enters the same room the same way
  // and does change scene.
  room->GetComponent<EnterRoom>()->_SceneName = "NoSuchMode";
  p->_SetPosition(room->transform()->position() - vec3(0, 1.2f, 0));
  Seconds(3);
  EXPECT_TRUE(log.Contains("scene \"NoSuchMode\" does not exist"));
  // No loading object may appear either: the missing scene is noticed before a change begins.
  EXPECT_EQ(engine->Find("LoadADS"), nullptr);
  EXPECT_EQ(engine->sceneName(), "Lobby");
}

TEST_F(ScreensTest, LobbyTrainRoomLoadsTheTrainMode) {
  Load("Lobby");
  auto* p = StaticS::_FPSController.Get();
  ASSERT_NE(p, nullptr);
  GameObject* room = engine->Find("RoomGameBrumbo");
  ASSERT_NE(room, nullptr);
  p->_SetPosition(room->transform()->position() - vec3(0, 1.2f, 0));
  Seconds(3);
  EXPECT_EQ(engine->sceneName(), "GameBrumbo");
}

struct WinCase {
  const char* name;
  int start, now;
  const char* text;
};
class WinCoins : public ScreensTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinCoins, ShowsPlusAndTheDifference) {
  // Marks the progress as already read, so that loading does not replace the money set below.
  StaticS::initialization = true;
  LoadGame::_StartMoney = GetParam().start;
  StaticS::_Money = GetParam().now;
  LoadGame::_TimeGame = 75;
  Load("Win");
  // A hidden value yields "hidden"; if it is shown too early, the failure prints its text.
  EXPECT_EQ(engine->Find("CoinsValue") ? engine->Find("CoinsValue")->GetComponent<Text>()->text : "hidden", "hidden");
  Seconds(5.2);
  // The plus is put before the difference whatever its sign: 40 - 10 gives "+30", 15 - 20 gives
  // "+-5".
  EXPECT_EQ(engine->Find("CoinsValue")->GetComponent<Text>()->text, GetParam().text);
  // 75 s is one minute and 15 seconds.
  EXPECT_EQ(engine->Find("TimeValue")->GetComponent<Text>()->text, "01:15");
}

INSTANTIATE_TEST_SUITE_P(Cases, WinCoins,
                         ::testing::Values(WinCase{"gain", 10, 40, "+30"}, WinCase{"none", 7, 7, "+0"},
                                           WinCase{"loss", 20, 15, "+-5"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreensTest, WinRaisesTheLevelOnceAndPauseSavesNothing) {
  StaticS::initialization = true;  // the progress was read when the process started
  Load("Win");
  EXPECT_EQ(StaticS::_LevelPlayer, 1);
  EXPECT_EQ(File().LoadInt("_LevelPlayer", 0).value, 1);
  // Taken after the win is saved, so any later change to the file, in whichever entry, shows up as
  // a difference.
  const std::string before = Bytes(File().path());
  engine->NotifyApplicationPause(true);
  engine->NotifyApplicationPause(false);
  engine->NotifyApplicationFocus(false);
  Seconds(6);
  EXPECT_EQ(StaticS::_LevelPlayer, 1);
  EXPECT_EQ(Bytes(File().path()), before);
  Press("OkButton");
  Seconds(2.1);
  EXPECT_EQ(engine->sceneName(), "Main");
}

TEST_F(ScreensTest, GameOverPanelAfterFiveSecondsThenMain) {
  Load("GameOver");
  EXPECT_EQ(engine->Find("ExitButton"), nullptr);
  Seconds(5.1);
  Press("ExitButton");
  Seconds(2.1);
  EXPECT_EQ(engine->sceneName(), "Main");
}

}  // namespace
}  // namespace bh::test
