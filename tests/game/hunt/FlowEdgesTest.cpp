/*
 * Checks edge cases of the game's flow: objects kept only on phones, a room volume that changes
 * scene, the pointer while settings are open, and a game over that leaves the save file alone.
 * Device and progress live in statics, which the tests set before the scene or object that depends
 * on them is made.
 */
#include "HuntFixture.h"
#include "flow/CanvasSetup.h"
#include "flow/EnterRoom.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include <fstream>
#include <iterator>

namespace bh::test {
namespace {

struct DeviceCase {
  const char* device;
  bool stays;
};
class HideDesctopCases : public HuntTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(HideDesctopCases, PhoneOnlyObjectsVanishElsewhere) {
  StaticS::_Device = GetParam().device;
  GameObject* g = Build({{"name", "PhoneOnly"}, {"components", {{{"type", "HideDesctop"}}}}});
  Frames(1);
  EXPECT_EQ(g->activeSelf(), GetParam().stays);
}

INSTANTIATE_TEST_SUITE_P(Devices, HideDesctopCases,
                         ::testing::Values(DeviceCase{"mobile", true}, DeviceCase{"desktop", false}),
                         [](const auto& info) { return std::string(info.param.device); });

class RoomTest : public HuntTest {
 protected:
  void SetUp() override {
    HuntTest::SetUp();
    World();
    player = Player(vec3(0, 0, 5));
    // The box spans x -1.5 to 1.5, y 0 to 2 and z 8.5 to 11.5, so the player starting at z = 5 is
    // outside it.
    room = Build({{"name", "Room"},
                  {"position", {0, 1, 10}},
                  {"components",
                   {{{"type", "BoxCollider"}, {"fields", {{"size", {3, 2, 3}}, {"isTrigger", true}}}},
                    {{"type", "EnterRoom"}, {"fields", {{"_SceneName", "Empty"}}}}}}})
               ->GetComponent<EnterRoom>();
  }
  FPSController* player = nullptr;
  EnterRoom* room = nullptr;
};

TEST_F(RoomTest, PlayerWalkingInChangesSceneOnce) {
  GameObject* crate = Box("Crate", vec3(10, 0, 10), vec3(1), false);
  // Called by hand with a collider that isn't the player's: the room must ignore it. The crate
  // stands at x = 10, clear of the volume, so physics doesn't report it too.
  room->OnTriggerEnter(*crate->GetComponent<BoxCollider>());
  EXPECT_EQ(room->_State, 0);
  EXPECT_EQ(CountActive("LoadADS"), 0);
  player->_SetPosition(vec3(0, 0, 10));  // into the volume: the physics step reports it
  Frames(2);
  EXPECT_EQ(room->_State, 1);
  EXPECT_EQ(CountActive("LoadADS"), 1);
  // A second entry during the wait must not start another change, so there is still one overlay.
  room->OnTriggerEnter(*player->GetComponent<CharacterController>());
  EXPECT_EQ(CountActive("LoadADS"), 1);
  Seconds(2.1);
  EXPECT_EQ(engine->sceneName(), "Empty");
}

// On a desktop the pointer stays free while the settings are open (a match
// would lock it again every frame) and is locked once they close.
TEST_F(HuntTest, DesktopSettingsKeepThePointerFreeUntilClosed) {
  StaticS::_Device = "desktop";
  ASSERT_TRUE(engine->LoadSceneNow("Game"));
  Frames(4);
  ASSERT_NE(CanvasControll::instance.Get(), nullptr);
  EXPECT_TRUE(CanvasSetup::_hideFirstPersonView);
  Ref<GameObject> panel = engine->Instantiate("UI/CanvasSetup");
  ASSERT_TRUE(panel);
  auto* setup = panel.Get()->GetComponent<CanvasSetup>();
  // Puts the pointer in the state a match keeps it in, so finding it free two frames later shows
  // that the open panel released it.
  engine->input().SetCursorLocked(true);
  engine->input().SetCursorVisible(false);
  Frames(2);
  EXPECT_FALSE(engine->input().cursorLocked());
  EXPECT_TRUE(engine->input().cursorVisible());
  EXPECT_FALSE(setup->_FirstPersonView.Get()->activeSelf());
  setup->_Close();
  Frames(2);
  EXPECT_TRUE(engine->input().cursorLocked());
  EXPECT_FALSE(engine->input().cursorVisible());
}

// Entering "GameOver" writes nothing, pause and focus changes included.
TEST_F(HuntTest, GameOverStoresNothing) {
  StaticS::initialization = true;  // the progress was read when the process started
  SaveFile file = SaveFile::FromSettings(engine->settings(), engine->saveDir());
  // Gives the file known content first; a missing file would read as an empty string both times
  // and the comparison would prove nothing.
  file.SaveInt("_Policy", 0);
  // Compares raw bytes, so a change to any stored value shows, not just to the ones this test
  // knows.
  auto bytes = [&] {
    std::ifstream in(file.path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = bytes();
  ASSERT_TRUE(engine->LoadSceneNow("GameOver"));
  Frames(2);
  engine->NotifyApplicationPause(true);
  engine->NotifyApplicationPause(false);
  engine->NotifyApplicationFocus(false);
  // Runs on after the pause and focus notices, so a write delayed by up to six seconds would be
  // caught as well.
  Seconds(6);
  EXPECT_EQ(StaticS::_LevelPlayer, 0);
  EXPECT_EQ(bytes(), before);
}

}  // namespace
}  // namespace bh::test
