/*
 * Runs the player's stats and the look of its model in a live world and checks them against the
 * skin templates they come from. The tests steer through shared static state: the worn paths in
 * MySkin, the lives in StaticS and the first-person switch. Those are set first, and then an
 * event, a direct call or passing time makes the player react. One group reads lives, speed, power
 * and boosts from PlayerUpgrades; the other reads the material slots and the bone children of the
 * model.
 */
#include "PlayerTestSupport.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "player/PlayerUpgrades.h"
#include "player/SkinData.h"
#include "player/SkinShape.h"

namespace bh::test {
namespace {

class UpgradesTest : public PlayerTest {
 protected:
  // The world is built before the player is looked up, so a test calls this once, at its start.
  // The result is null when the world has no player.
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

// The template is loaded a second time here, so the expected values follow the data when a skin is
// rebalanced. Skin 0 must be free, while skins 1 to 3 must have a price.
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
  // Both extremes start far outside the possible range, so the first sample replaces them.
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 2000; ++i) {
    float p = u->_GetPower();
    lo = std::min(lo, p);
    hi = std::max(hi, p);
  }
  EXPECT_GE(lo, 5);
  EXPECT_LE(hi, 20);
  // The outer bounds alone would also pass for a constant 10. These two need samples within 1 of
  // each end, which is why so many are drawn.
  EXPECT_LT(lo, 6);
  EXPECT_GT(hi, 19);
}

TEST_F(UpgradesTest, BoostsAndSlowDownsReplaceEachOther) {
  PlayerUpgrades* u = Upgrades();
  u->_Speed = 4;
  u->_SetSpeedBoost(2, 10);
  EXPECT_FLOAT_EQ(u->_GetStartSpeed(), 6);
  // The second call replaces the first instead of adding to it: 4 - 2 = 2, where a sum would give
  // 4 + 2 - 2 = 4.
  u->_SetSpeedBoost(-2, 5);
  EXPECT_FLOAT_EQ(u->_GetStartSpeed(), 2);
  EXPECT_FLOAT_EQ(SpeedAfter(u, 4.5), 2) << "the player controller runs the timer frame by frame";
  // Now 5.5 s have passed: beyond the 5 s of the slow-down but still inside the 10 s of the first
  // boost. A return to 4 therefore also shows that the replaced boost does not come back.
  Seconds(1);
  // This result is ignored, so the check holds whether the call that notices the end drops the
  // boost at once or on the next call.
  u->_GetStartSpeed();
  EXPECT_FLOAT_EQ(u->_GetStartSpeed(), 4);
  EXPECT_FLOAT_EQ(u->_GetSpeedBoost(), 0);
}

TEST_F(UpgradesTest, ReloadKeepsTheBoostAndRefillsLivesAnnouncingLater) {
  PlayerUpgrades* u = Upgrades();
  // The counter subscribes only after this second, so an announcement made at the start is not
  // counted.
  Seconds(1);
  EventCounter* lives = Count("changeLifes");
  u->_SetSpeedBoost(2, 10);
  Seconds(1);
  // About 9 of the 10 seconds are left. No frame runs between this line and the comparison, so the
  // two must be equal; a reload that restarted the boost would give 10.
  const float left = u->_SpeedBoostTime;
  StaticS::_Lifes = 1;
  MySkin::_PrefabPlayer = "Skins/Players/3";
  EventManager::TriggerEvent("changeMySkin");
  auto skin = SkinData::Load(engine->resources(), "Skins/Players/3");
  EXPECT_EQ(StaticS::_Lifes, skin->lifes);
  EXPECT_FLOAT_EQ(u->_Speed, skin->speed);
  EXPECT_FLOAT_EQ(u->_SpeedBoost, 2);
  EXPECT_FLOAT_EQ(u->_SpeedBoostTime, left);
  // The two waits bracket the announcement: silent at 0.45 s after the reload, raised exactly once
  // by 0.55 s.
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
  // The jump height is still the one loaded with the skin worn at the start.
  EXPECT_FLOAT_EQ(u->_Jump, 1.5f);
}

class SkinTest : public PlayerTest {
 protected:
  MySkin* Skin() {
    World();
    FPSController* p = Player();
    return p ? p->_Model->GetComponent<MySkin>() : nullptr;
  }
  // Gives the material paths in slot order. An empty slot becomes "none", so the later ones keep
  // their positions.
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
  // The head slot depends on the camera having reached this state, so the test stops here if it
  // has not.
  ASSERT_EQ(MainCameraCollider::_State, 1);
  EXPECT_EQ(Slots(s), (std::vector<std::string>{"Skins/Players/0", "Skins/Players/0", "Skins/HideHead"}));
  EventCounter* other = Count("changeMySkinOther");
  MySkin::_PrefabPlayerLegs = "Skins/Players/1";
  MySkin::_PrefabPlayerBody = "Skins/Players/2";
  MySkin::_PrefabPlayer = "Skins/Players/3";
  EventManager::TriggerEvent("changeMySkin");
  // Slots are ordered legs, body, head. The first two take their new paths at once, while the last
  // stays hidden although _PrefabPlayer has changed.
  EXPECT_EQ(Slots(s), (std::vector<std::string>{"Skins/Players/1", "Skins/Players/2", "Skins/HideHead"}));
  EXPECT_EQ(other->count, 1);
  // Raised twice to show that a repeat does no harm. The head then wears skin 3, the path set
  // while it was hidden, not skin 0 from before.
  EventManager::TriggerEvent("skinShowHead");
  EventManager::TriggerEvent("skinShowHead");
  EXPECT_EQ(Slots(s), (std::vector<std::string>{"Skins/Players/1", "Skins/Players/2", "Skins/Players/3"}));
}

// A descendant by name that is not on its way out, or null.
Transform* Named(Transform* t, const std::string& name) {
  // Depth first: a child is tested, then everything below it, before its next sibling. An object
  // being destroyed can still hang in the tree, and skipping it lets the search find its
  // replacement.
  for (Transform* c : t->children()) {
    if (c->gameObject()->name() == name && !c->gameObject()->IsDestroying()) return c;
    if (Transform* f = Named(c, name)) return f;
  }
  return nullptr;
}

// A skin's parts on a bone are one object (one draw call for the plain ones, one
// a glow colour), named after the bone.
TEST_F(SkinTest, EachSlotWearsItsSkinsShape) {
  MySkin* s = Skin();
  ASSERT_NE(s, nullptr);
  Transform* model = s->transform();
  Transform* head = Named(model, "mixamorig_Head");
  Transform* spine = Named(model, "mixamorig_Spine");
  ASSERT_TRUE(head && spine);
  // Copied before any build is checked, since a skin's shape scales this bone. Later expectations
  // are multiples of this value.
  const vec3 spineRest = spine->localScale();
  // Tied to the constant, so the test stays valid when the delay changes.
  Seconds(MySkin::kSubscribeDelay + 0.1);
  Transform* cap = Named(model, "Shape_mixamorig_Head");  // the classic skin: a cap's peak and a backpack
  ASSERT_NE(cap, nullptr);
  EXPECT_EQ(cap->parent(), head);
  EXPECT_EQ(cap->gameObject()->layer(), model->gameObject()->layer());
  ASSERT_NE(cap->gameObject()->GetComponent<MeshRenderer>(), nullptr);
  EXPECT_TRUE(cap->gameObject()->GetComponent<MeshRenderer>()->sharedMesh());
  EXPECT_NE(Named(model, "Shape_mixamorig_Spine2"), nullptr);

  MySkin::_PrefabPlayerLegs = MySkin::_PrefabPlayerBody = MySkin::_PrefabPlayer = "Skins/Players/3";
  EventManager::TriggerEvent("changeMySkin");
  Frames(2);
  Transform* robotHead = Named(model, "Shape_mixamorig_Head");  // the robot: a glowing visor, a broader chest
  ASSERT_NE(robotHead, nullptr);
  // The old cap may be gone by now, so its pointer is only compared, not followed.
  EXPECT_NE(robotHead, cap);
  auto* parts = robotHead->gameObject()->GetComponent<MeshRenderer>();
  ASSERT_NE(parts, nullptr);
  // The size is asserted before indexing. The plain material comes first and the glowing one
  // second.
  ASSERT_GE(parts->materials().size(), 2u);
  EXPECT_FALSE(parts->materials()[0]->emissive());
  EXPECT_TRUE(parts->materials()[1]->emissive());
  EXPECT_NEAR(spine->localScale().x, spineRest.x * 1.1f, 1e-4);
  // The neck undoes the chest's widening: 1.1 * (1 / 1.1) = 1.
  EXPECT_NEAR(Named(model, "mixamorig_Neck")->localScale().x, 1 / 1.1f, 1e-4);  // the head keeps its width

  // First person: the hidden head takes its parts along; the body keeps its own.
  Seconds(1.5);
  StaticS::_Setup_FPS_view = 1;
  Seconds(0.5);
  ASSERT_EQ(MainCameraCollider::_State, 1);
  EXPECT_EQ(Named(model, "Shape_mixamorig_Head"), nullptr);
  EXPECT_NE(Named(model, "Shape_mixamorig_Spine2"), nullptr);

  MySkin::_PrefabPlayerLegs = MySkin::_PrefabPlayerBody = MySkin::_PrefabPlayer = "Skins/Players/4";
  EventManager::TriggerEvent("changeMySkin");  // the chef: no backpack, a rounder build
  Frames(2);
  EXPECT_EQ(Named(model, "Shape_mixamorig_Spine2"), nullptr);
  // Measured from the rest scale, not from the robot's build, so scales must not pile up from one
  // skin to the next.
  EXPECT_NEAR(spine->localScale().z, spineRest.z * 1.2f, 1e-4);
}

TEST_F(SkinTest, EverySkinHasAShapeWithKnownBones) {
  MySkin* s = Skin();
  ASSERT_NE(s, nullptr);
  Seconds(MySkin::kSubscribeDelay + 0.1);
  LogCapture log;
  // The names come from the resources, so a newly added skin is covered without touching this
  // test.
  for (const std::string& name : engine->resources().List<Material>("Skins/Players/")) {
    SCOPED_TRACE(name);
    MySkin::_PrefabPlayerLegs = MySkin::_PrefabPlayerBody = MySkin::_PrefabPlayer = "Skins/Players/" + name;
    EventManager::TriggerEvent("changeMySkin");
    Frames(2);
    auto* shape = s->gameObject()->GetComponent<SkinShape>();
    ASSERT_NE(shape, nullptr);
    EXPECT_GT(shape->partCount(), 0);
  }
  // Checked once for the whole loop: one unknown bone name in any skin fails it.
  EXPECT_FALSE(log.Contains("shape names no bone"));
}

}  // namespace
}  // namespace bh::test
