#include "PlayerTestSupport.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "player/PlayerUpgrades.h"
#include "player/SkinData.h"

namespace bh::test {
namespace {

class UpgradesTest : public PlayerTest {
 protected:
  PlayerUpgrades* Upgrades() {
    World();
    FPSController* p = Player();
    return p ? p->_PlayerUpgrades.Get() : nullptr;
  }
  // Speed the controller would use this frame, as it asks once per frame.
  float SpeedAfter(PlayerUpgrades* u, double seconds) {
    Seconds(seconds);
    return u->_GetStartSpeed();
  }
};

TEST_F(UpgradesTest, StatsComeFromTheWornSkin) {
  PlayerUpgrades* u = Upgrades();
  ASSERT_NE(u, nullptr);
  auto skin = SkinData::Load(engine->resources(), "Skins/Players/0");
  ASSERT_TRUE(skin);
  EXPECT_EQ(u->_Lifes, skin->lifes);
  EXPECT_FLOAT_EQ(u->_Speed, skin->speed);
  EXPECT_FLOAT_EQ(u->_Jump, skin->jumpHeight);
  EXPECT_EQ(StaticS::_Lifes, skin->lifes);
  EXPECT_EQ(skin->moneyToUnlock, 0);
  for (int i = 1; i < 4; ++i) {
    auto other = SkinData::Load(engine->resources(), "Skins/Players/" + std::to_string(i));
    ASSERT_TRUE(other) << i;
    EXPECT_GT(other->moneyToUnlock, 0);
  }
}

TEST_F(UpgradesTest, PowerLiesFromHalfToTwiceTheBase) {
  PlayerUpgrades* u = Upgrades();
  u->_Power = 10;
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 2000; ++i) {
    float p = u->_GetPower();
    lo = std::min(lo, p);
    hi = std::max(hi, p);
  }
  EXPECT_GE(lo, 5);
  EXPECT_LE(hi, 20);
  EXPECT_LT(lo, 6);
  EXPECT_GT(hi, 19);
}

TEST_F(UpgradesTest, BoostsAndSlowDownsReplaceEachOther) {
  PlayerUpgrades* u = Upgrades();
  u->_Speed = 4;
  u->_SetSpeedBoost(2, 10);
  EXPECT_FLOAT_EQ(u->_GetStartSpeed(), 6);
  u->_SetSpeedBoost(-2, 5);
  EXPECT_FLOAT_EQ(u->_GetStartSpeed(), 2);
  EXPECT_FLOAT_EQ(SpeedAfter(u, 4.5), 2) << "the player controller runs the timer frame by frame";
  Seconds(1);
  u->_GetStartSpeed();
  EXPECT_FLOAT_EQ(u->_GetStartSpeed(), 4);
  EXPECT_FLOAT_EQ(u->_GetSpeedBoost(), 0);
}

TEST_F(UpgradesTest, ReloadKeepsTheBoostAndRefillsLivesAnnouncingLater) {
  PlayerUpgrades* u = Upgrades();
  Seconds(1);
  EventCounter* lives = Count("changeLifes");
  u->_SetSpeedBoost(2, 10);
  Seconds(1);
  const float left = u->_SpeedBoostTime;
  StaticS::_Lifes = 1;
  MySkin::_PrefabPlayer = "Skins/Players/3";
  EventManager::TriggerEvent("changeMySkin");
  auto skin = SkinData::Load(engine->resources(), "Skins/Players/3");
  EXPECT_EQ(StaticS::_Lifes, skin->lifes);
  EXPECT_FLOAT_EQ(u->_Speed, skin->speed);
  EXPECT_FLOAT_EQ(u->_SpeedBoost, 2);
  EXPECT_FLOAT_EQ(u->_SpeedBoostTime, left);
  Seconds(0.45);
  EXPECT_EQ(lives->count, 0);
  Seconds(0.1);
  EXPECT_EQ(lives->count, 1);
}

TEST_F(UpgradesTest, SkinWithoutRecordLeavesStatsAlone) {
  PlayerUpgrades* u = Upgrades();
  StaticS::_Lifes = 2;
  MySkin::_PrefabPlayer = "Skins/HideHead";  // a material, no template
  u->ReloadUpgrades();
  EXPECT_EQ(StaticS::_Lifes, 2);
  EXPECT_FLOAT_EQ(u->_Jump, 1.5f);
}

class SkinTest : public PlayerTest {
 protected:
  MySkin* Skin() {
    World();
    FPSController* p = Player();
    return p ? p->_Model->GetComponent<MySkin>() : nullptr;
  }
  std::vector<std::string> Slots(MySkin* s) {
    std::vector<std::string> out;
    for (auto& m : s->_SkinnedMeshRenderer->materials()) out.push_back(m ? m->path : "none");
    return out;
  }
};

TEST_F(SkinTest, ModelHasThreeSlotsWearingTheSkin) {
  MySkin* s = Skin();
  ASSERT_NE(s, nullptr);
  auto model = s->_SkinnedMeshRenderer->model;
  ASSERT_TRUE(model);
  EXPECT_FALSE(s->_SkinnedMeshRenderer->bones().empty());
  EXPECT_EQ(Slots(s), (std::vector<std::string>{"Skins/Players/0", "Skins/Players/0", "Skins/Players/0"}));
}

TEST_F(SkinTest, FirstPersonHidesTheHeadAndAChangeKeepsItHidden) {
  MySkin* s = Skin();
  Seconds(1.5);
  StaticS::_Setup_FPS_view = 1;
  Seconds(0.5);
  ASSERT_EQ(MainCameraCollider::_State, 1);
  EXPECT_EQ(Slots(s), (std::vector<std::string>{"Skins/Players/0", "Skins/Players/0", "Skins/HideHead"}));
  EventCounter* other = Count("changeMySkinOther");
  MySkin::_PrefabPlayerLegs = "Skins/Players/1";
  MySkin::_PrefabPlayerBody = "Skins/Players/2";
  MySkin::_PrefabPlayer = "Skins/Players/3";
  EventManager::TriggerEvent("changeMySkin");
  EXPECT_EQ(Slots(s), (std::vector<std::string>{"Skins/Players/1", "Skins/Players/2", "Skins/HideHead"}));
  EXPECT_EQ(other->count, 1);
  EventManager::TriggerEvent("skinShowHead");
  EventManager::TriggerEvent("skinShowHead");
  EXPECT_EQ(Slots(s), (std::vector<std::string>{"Skins/Players/1", "Skins/Players/2", "Skins/Players/3"}));
}

}  // namespace
}  // namespace bh::test
