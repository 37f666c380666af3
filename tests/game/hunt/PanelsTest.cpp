/*
 * Checks what a fall into the kill volume costs and how the settings and rating panels act on
 * shared state. The fall tests move the player into the volume or call its trigger handler
 * directly, then step frames, because part of the outcome arrives only in later frames. The panel
 * tests open a prefab, call its button methods in place of clicks and compare statics, stored
 * values and the texts shown. Sensitivity and the rating flags outlive the panel object, which is
 * what the reopening cases rely on.
 */
#include "HuntFixture.h"
#include "flow/CanvasRate.h"
#include "flow/CanvasSetup.h"
#include "flow/DeadZone.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace bh::test {
namespace {

class DeadZoneTest : public HuntTest {
 protected:
  void SetUp() override {
    HuntTest::SetUp();
    World();
    player = Player(vec3(0, 0, 5));
    // The volume spans y -6 to -4, below the floor's underside at -1, so a player standing on the
    // floor does not touch it until a test moves him.
    zone = Build({{"name", "Zone"}, {"position", {0, -5, 0}},
                  {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {20, 2, 20}}, {"isTrigger", true}}}},
                                  {{"type", "DeadZone"}}}}})
               ->GetComponent<DeadZone>();
    StaticS::_Lifes = 3;
  }
  Collider& PlayerCollider() { return *player->GetComponent<CharacterController>(); }
  FPSController* player = nullptr;
  DeadZone* zone = nullptr;
};

TEST_F(DeadZoneTest, FallCostsALifeAndGoesOn) {
  // Frames(2) must follow for the step to run; the lost life and the return to "Spawn" at z -30
  // are both checked after it.
  player->_SetPosition(vec3(0, -5, 0));  // into the volume: the physics step reports it
  Frames(2);
  EXPECT_EQ(StaticS::_Lifes, 2);
  EXPECT_NEAR(player->transform()->position().z, -30, 0.1f);
  Frames(2);
  EXPECT_EQ(zone->_State, 0);
  EXPECT_NE(engine->Find("CanvasLifeMinus"), nullptr);
  // Three seconds outlast the 2.1 the game-over case needs to change scenes, so a change started
  // by mistake would show here. No scene was loaded, hence the empty name.
  Seconds(3);
  EXPECT_EQ(engine->sceneName(), "");
}

TEST_F(DeadZoneTest, OthersPassAndSecondEntryIsIgnored) {
  GameObject* crate = Box("Crate", vec3(10, 0, 10), vec3(1), false);
  // The crate lies outside the volume, so the handler is called by hand to test how it treats a
  // collider that is not the player's.
  zone->OnTriggerEnter(*crate->GetComponent<BoxCollider>());
  EXPECT_EQ(StaticS::_Lifes, 3);
  EXPECT_EQ(zone->_State, 0);
  zone->OnTriggerEnter(PlayerCollider());
  // No frame runs between the two entries, so the second must be refused by state the first set at
  // once. Lives go from 3 to 2, not to 1.
  zone->OnTriggerEnter(PlayerCollider());
  EXPECT_EQ(StaticS::_Lifes, 2);
  EXPECT_EQ(StaticS::_StatePlayer, "dead");
}

TEST_F(DeadZoneTest, LastLifeEndsInGameOver) {
  StaticS::_Lifes = 1;
  zone->OnTriggerEnter(PlayerCollider());
  EXPECT_EQ(StaticS::_Lifes, 0);
  // The life is gone at once, but the branch for no lives left shows only after frames have run:
  // state 1 and the loading object instead of the life-lost canvas.
  Frames(2);
  EXPECT_EQ(zone->_State, 1);
  EXPECT_NE(engine->Find("LoadADS"), nullptr);
  EXPECT_EQ(engine->Find("CanvasLifeMinus"), nullptr);
  Seconds(2.1);
  EXPECT_EQ(engine->sceneName(), "GameOver");
}

// Every fall asks for an interstitial one frame later, before the lives test.
class DeadZoneInter : public DeadZoneTest, public ::testing::WithParamInterface<int> {};

TEST_P(DeadZoneInter, FallAsksForAnInterstitial) {
  ADSNolli* ads = OnlineAds();
  // The interstitial is loaded only after half a second, and without one the request below would
  // have nothing to show.
  Seconds(1);
  ASSERT_TRUE(ads->_GetStateInterstitial());
  StaticS::_Lifes = GetParam();
  zone->OnTriggerEnter(PlayerCollider());
  // Zero right after the entry and one two frames later proves that the request is deferred, not
  // made inside the handler.
  EXPECT_EQ(CountActive("Load"), 0);
  Frames(2);
  EXPECT_EQ(CountActive("Load"), 1);
}

// 1 makes the fall the last one and 3 leaves lives over, so both outcomes must ask for the ad.
INSTANTIATE_TEST_SUITE_P(Lives, DeadZoneInter, ::testing::Values(1, 3));

class PanelTest : public HuntTest {
 protected:
  template <class T> T* Open(const std::string& path) {
    // Held as a Ref and tested after the frame, because a panel may remove itself in its first
    // frame, as an answered rating panel does. The caller then gets null.
    Ref<GameObject> g = engine->Instantiate(path);
    Frames(1);
    return g ? g.Get()->GetComponent<T>() : nullptr;
  }
};

TEST_F(PanelTest, SensitivitySteps) {
  auto* s = Open<CanvasSetup>("UI/CanvasSetup");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->_SensValue.Get()->text, "1");
  // Ten steps of 0.1 from 1 must land on exactly 2; plain float additions would end slightly above
  // it.
  for (int i = 0; i < 10; ++i) s->_SensPlus();
  EXPECT_EQ(StaticS::_Setup_Sensitivity, 2.0f);
  EXPECT_EQ(s->_SensValue.Get()->text, "2");
  StaticS::_Setup_Sensitivity = 0.2f;
  s->_SensMinus();
  EXPECT_EQ(StaticS::_Setup_Sensitivity, 0.1f);
  // 0.1 is the lower limit: a further step down leaves the value unchanged instead of reaching 0.
  s->_SensMinus();
  EXPECT_EQ(StaticS::_Setup_Sensitivity, 0.1f);
  EXPECT_EQ(s->_SensValue.Get()->text, "0.1");
  // An uneven value comes back to one decimal with the next step: 1.2345 plus 0.1 is shown as 1.3.
  StaticS::_Setup_Sensitivity = 1.2345f;
  s->_SensPlus();
  EXPECT_EQ(s->_SensValue.Get()->text, "1.3");
}

TEST_F(PanelTest, OneDecimalRoundsHalvesToEven) {
  // 0.25 is exact in binary, so it is a true tie and goes to the even digit 2. 0.35f is stored
  // just below 0.35, but times ten in float it is exactly 3.5, whose even neighbour is 4.
  EXPECT_EQ(CanvasSetup::OneDecimal(0.25f), 0.2f);
  EXPECT_EQ(CanvasSetup::OneDecimal(0.35f), 0.4f);
  EXPECT_EQ(CanvasSetup::OneDecimal(1.0f + 0.1f + 0.1f + 0.1f), 1.3f);
}

TEST_F(PanelTest, ViewToggleAndDesktopHidesTheRow) {
  // Set before the panel opens, because the row must already be hidden after the panel's first
  // frame.
  CanvasSetup::_hideFirstPersonView = true;
  auto* s = Open<CanvasSetup>("UI/CanvasSetup");
  EXPECT_FALSE(s->_FirstPersonView.Get()->activeSelf());
  EXPECT_FALSE(s->_Check.Get()->activeSelf());
  s->_ChangeView();
  EXPECT_EQ(StaticS::_Setup_FPS_view, 1);
  EXPECT_TRUE(s->_Check.Get()->activeSelf());
}

TEST_F(PanelTest, CloseSavesAndRemovesThePanel) {
  auto* s = Open<CanvasSetup>("UI/CanvasSetup");
  StaticS::_Setup_Sensitivity = 1.7f;
  s->_Close();
  Frames(1);
  EXPECT_EQ(engine->Find("CanvasSetup"), nullptr);
  // Read back through a new SaveFile, not from the static. The default 0 makes a missing key fail.
  EXPECT_FLOAT_EQ(SaveFile::FromSettings(engine->settings(), engine->saveDir()).LoadFloat("_Setup_Sensitivity", 0).value, 1.7f);
}

// One sequence of star picks before the rate button. The stored number is 45 when the last pick is
// 4 or 5, and 123 for a last pick of 3 or for no pick; 0 is what an unanswered prompt reads as.
struct RateCase {
  const char* name;
  std::vector<int> picks;
  int stored;
  bool opensStore;
};
class RateAnswers : public PanelTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateAnswers, StoresTheLastChoice) {
  auto* r = Open<CanvasRate>("UI/CanvasRate");
  ASSERT_NE(r, nullptr);
  EXPECT_FLOAT_EQ(r->_Stars[0].Get()->color.a, 0.1f);
  // Picking a star only selects it; _ButtonRate submits. With {5, 3} the 3 replaces the 5, so no
  // store page opens.
  for (int n : GetParam().picks) r->_Rate(n);
  r->_ButtonRate();
  Frames(1);
  EXPECT_EQ(SPlayerPrefs::GetInt("CanvasRate", 0), GetParam().stored);
  EXPECT_EQ(opened.size(), GetParam().opensStore ? 1u : 0u);
  if (GetParam().opensStore) {
    EXPECT_EQ(opened[0], "https://store.example.com/details?id=com.bluehunt.game");
  }
  EXPECT_EQ(engine->Find("CanvasRate"), nullptr);
  Open<CanvasRate>("UI/CanvasRate");
  Frames(1);
  EXPECT_EQ(engine->Find("CanvasRate"), nullptr);  // answered for good
}

INSTANTIATE_TEST_SUITE_P(Cases, RateAnswers,
                         ::testing::Values(RateCase{"five", {5}, 45, true}, RateCase{"four", {4}, 45, true},
                                           RateCase{"none", {}, 123, false},
                                           RateCase{"fiveThenThree", {5, 3}, 123, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelTest, StarsLightUpToTheChoice) {
  auto* r = Open<CanvasRate>("UI/CanvasRate");
  r->_Rate(3);
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(r->_Stars[i].Get()->color.a, i < 3 ? 1.0f : 0.1f) << i;
}

TEST_F(PanelTest, LaterHidesForThisRunOnly) {
  auto* r = Open<CanvasRate>("UI/CanvasRate");
  r->_ButtonLater();
  Frames(1);
  EXPECT_TRUE(CanvasRate::_DontShow);
  // Nothing is stored for "later": the refusal lives only in the static flag, so clearing that
  // flag below is enough to bring the panel back.
  EXPECT_EQ(SPlayerPrefs::GetInt("CanvasRate", 0), 0);
  Open<CanvasRate>("UI/CanvasRate");
  Frames(1);
  EXPECT_EQ(engine->Find("CanvasRate"), nullptr);
  CanvasRate::_DontShow = false;  // a new start of the program
  Open<CanvasRate>("UI/CanvasRate");
  EXPECT_NE(engine->Find("CanvasRate"), nullptr);
}

}  // namespace
}  // namespace bh::test
