/*
 * Drives the train monster through its fight: an opening pause, hunting wagons, reacting to damage
 * with a retreat, and the win. World must come first, since the agent needs the navigation mesh;
 * points and wagons have to stand before the opening ends, when the monster collects them. Tests
 * then set health or positions and step time across a threshold, reading state, checkpoint, coins
 * and lives. Level, money, lives and the player pointer are shared statics, and the level must be
 * set before the monster starts. The last test covers Poezd, which needs none of this.
 */
#include <string>
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "characters/Brumbo.h"
#include "characters/Poezd.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavSystem.h"
#include "player/FPSController.h"
#include "state/StaticS.h"

namespace bh::test {
namespace {

// A long floor along +z with its navigation mesh, the real player standing
// still, and the train monster built in place (health 100, speed 8).
class BrumboTest : public EngineTest {
 protected:
  GameObject* Build(const nlohmann::json& j) { return engine->Build(j, nullptr, "test"); }
  void World() {
    Build({{"name", "Bus"}, {"components", {{{"type", "EventManager"}}}}});
    Build({{"name", "Spawn"}, {"position", {0, 0, 20}}});
    Build({{"name", "Floor"},
           {"position", {0, -0.5f, 100}},
           {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {40, 1, 400}}, {"navigationStatic", true}}}}}}});
    ASSERT_TRUE(engine->GetSystem<NavSystem>()->Build(NavBuildSettings{}));
  }
  FPSController* Player(vec3 at) {
    GameObject* p = engine->Instantiate("Engine/LoadWorld/MyPlayer");
    Frames(1);
    FPSController* c = p ? p->GetComponent<FPSController>() : nullptr;
    if (c) {
      StaticS::_FPSController = c;
      c->SetEnabled(false);
      c->_SetPosition(at);
    }
    return c;
  }
  Brumbo* Monster(vec3 at = vec3(0), int lifes = 100, float speed = 8) {
    GameObject* m = Build({{"name", "Brumbo"},
                           {"position", {at.x, at.y, at.z}},
                           {"components", {{{"type", "NavMeshAgent"}},
                                           {{"type", "Brumbo"}, {"fields", {{"_valueLifes", lifes}, {"_ValueSpeed", speed}}}}}}});
    return m->GetComponent<Brumbo>();
  }
  GameObject* Wagon(vec3 at) { return Build({{"name", "Wagon"}, {"tag", "Bot"}, {"position", {at.x, at.y, at.z}}}); }
  void Patrol(vec3 at) {
    Build({{"name", "Point"}, {"position", {at.x, at.y, at.z}}, {"components", {{{"type", "ClassPoints0"}}}}});
  }
  // World, player at `playerAt`, monster at the origin; the opening is over.
  Brumbo* Started(vec3 playerAt = vec3(0, 0, 20), int lifes = 100) {
    World();
    player = Player(playerAt);
    Brumbo* m = Monster(vec3(0), lifes);
    Seconds(Brumbo::kStartDelay + 0.05);
    return m;
  }
  FPSController* player = nullptr;
};

// One row: the level and authored speed put in, and the health, speed and pause expected once the
// monster has started.
struct LevelCase {
  const char* name;
  int level;
  float authoredSpeed;
  int lifes;
  float speed;
  float wait;
};

class BrumboLevel : public BrumboTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(BrumboLevel, HealthSpeedAndPauseFollowTheLevel) {
  const LevelCase& c = GetParam();
  StaticS::_LevelPlayer = c.level;
  World();
  Brumbo* m = Monster(vec3(0), 100, c.authoredSpeed);
  Frames(1);
  EXPECT_EQ(m->_valueLifes, c.lifes);
  EXPECT_EQ(m->_LifesMax, c.lifes);
  EXPECT_EQ(m->_LifesSave, c.lifes);
  EXPECT_FLOAT_EQ(m->_ValueSpeed, c.speed);
  EXPECT_FLOAT_EQ(m->_NavMeshAgent->speed, c.speed) << "the agent gets the capped speed";
  EXPECT_FLOAT_EQ(m->_timerWaitState0, c.wait);
}

// The rows fit 5 more health, 0.2 more speed and half a second less pause for each level: level 4
// gives 100 + 20 = 120, 8 + 0.8 = 8.8 and 5 - 2 = 3. In the last row 11 + 2 = 13 is held at 12.
INSTANTIATE_TEST_SUITE_P(Cases, BrumboLevel,
                         ::testing::Values(LevelCase{"level0", 0, 8, 100, 8, 5}, LevelCase{"level4", 4, 8, 120, 8.8f, 3},
                                           LevelCase{"level10", 10, 8, 150, 10, 0},
                                           LevelCase{"level10capped", 10, 11, 150, 12, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrumboTest, IdleForFourSecondsThenCollectsPointsAndTargets) {
  World();
  Player(vec3(0, 0, 20));
  Patrol(vec3(0, 0, 30));
  Wagon(vec3(0, 0, 40));
  Wagon(vec3(5, 0, 40));
  Brumbo* m = Monster();
  Seconds(3.9);
  // Damage during the opening lowers the health but sets off no reaction, not even a win at zero.
  m->Damage(100);
  Frames(1);
  EXPECT_FALSE(m->_StartGame);
  EXPECT_TRUE(m->_Vagons.empty());
  EXPECT_EQ(m->_State, Brumbo::kChoosing);
  EXPECT_EQ(engine->sceneName(), "");
  // Health is put back before the opening ends, or the monster would enter the fight at zero and
  // react.
  m->_valueLifes = 100;
  Seconds(0.2);
  EXPECT_TRUE(m->_StartGame);
  EXPECT_EQ(m->_Vagons.size(), 2u);
  EXPECT_EQ(m->_pointsGo.size(), 1u);
}

// A retreat point under the monster: every retreat arrives in its own frame.
TEST_F(BrumboTest, ReactsAtEachFifthOfItsStartingHealth) {
  World();
  Player(vec3(0, 0, 20));
  Patrol(vec3(0, 0, 0));
  Brumbo* m = Monster();
  Seconds(Brumbo::kStartDelay + 0.05);
  ASSERT_EQ(m->ReactionStep(), 20);
  const int money = StaticS::_Money;
  // The step is 100 / 5 = 20. At 81 nothing happens; at 80 the checkpoint moves from 100 to 80 and
  // two coins are paid, and the next reaction comes at 60.
  m->Damage(19);
  Frames(1);
  EXPECT_EQ(m->_LifesSave, 100) << "81 is above the step";
  m->Damage(1);
  Frames(1);
  EXPECT_EQ(m->_LifesSave, 80);
  EXPECT_EQ(StaticS::_Money, money + 2);
  m->Damage(19);
  Frames(1);
  EXPECT_EQ(m->_LifesSave, 80);
  m->Damage(1);
  Frames(1);
  EXPECT_EQ(m->_LifesSave, 60);
  EXPECT_EQ(m->_valueLifes, 60);
  EXPECT_EQ(StaticS::_Money, money + 4);
}

TEST_F(BrumboTest, BelowFiveHealthItReactsEveryFrame) {
  World();
  Player(vec3(0, 0, 20));
  Patrol(vec3(0, 0, 0));
  // 4 / 5 is 0 in whole numbers, so without further damage the health already meets the step below
  // its checkpoint, and each frame pays two coins.
  Brumbo* m = Monster(vec3(0), 4);
  Seconds(Brumbo::kStartDelay - 0.05);
  const int money = StaticS::_Money;
  Seconds(0.1);  // the opening ends within these frames
  // The number of frames after the opening is not fixed here, so their coins are measured; the
  // three frames that follow must add 3 x 2 = 6.
  const int first = StaticS::_Money - money;
  ASSERT_GT(first, 0);
  EXPECT_EQ(m->ReactionStep(), 0);
  Frames(3);
  EXPECT_EQ(StaticS::_Money, money + first + 6);
}

TEST_F(BrumboTest, DamageWhileRetreatingIsUndoneOnArrival) {
  World();
  Player(vec3(0, 0, 20));
  Patrol(vec3(0, 0, 40));
  Brumbo* m = Monster();
  Seconds(Brumbo::kStartDelay + 0.05);
  m->Damage(20);
  Frames(1);
  ASSERT_EQ(m->_State, Brumbo::kRetreating);
  EXPECT_EQ(m->_LifesSave, 80);
  // Health falls to 50 during the retreat, but the checkpoint stays at 80 and is what the monster
  // has again on arrival.
  m->Damage(30);
  Frames(1);
  EXPECT_EQ(m->_State, Brumbo::kRetreating);
  EXPECT_EQ(m->_valueLifes, 50);
  EXPECT_FLOAT_EQ(m->_NavMeshAgent->speed, Brumbo::kRetreatSpeed);
  Seconds(4);
  EXPECT_EQ(m->_State, Brumbo::kChoosing);
  EXPECT_EQ(m->_valueLifes, 80);
  EXPECT_EQ(engine->sceneName(), "");
}

TEST_F(BrumboTest, NoHealthWinsInTheFrameOfTheReaction) {
  Brumbo* m = Started();
  m->Damage(100);
  Frames(1);
  EXPECT_EQ(m->_StateLoadEndScene, 1);
  EXPECT_EQ(m->_State, Brumbo::kRetreating);
  // The scene changes two seconds after the reaction: 1.9 is just before, 2.1 just after.
  Seconds(1.9);
  EXPECT_EQ(engine->sceneName(), "");
  Seconds(0.2);
  EXPECT_EQ(engine->sceneName(), "Win");
}

// At no health but short of the step since the checkpoint there is no
// reaction; the win waits for the next retreat (here: falling behind).
TEST_F(BrumboTest, NoHealthShortOfTheStepWinsOnTheNextRetreat) {
  Brumbo* m = Started();
  // From a checkpoint of 10 the step of 20 would be reached at -10, so a health of 0 sets off
  // nothing by itself.
  m->_LifesSave = 10;
  m->_valueLifes = 0;
  Frames(1);
  EXPECT_EQ(m->_State, Brumbo::kChoosing);
  EXPECT_EQ(m->_StateLoadEndScene, 0);
  player->_SetPosition(vec3(0, 0, 200));
  Frames(1);
  EXPECT_EQ(m->_StateLoadEndScene, 1);
}

TEST_F(BrumboTest, FarBehindThePlayerItReappearsNearThemWithTwoCoins) {
  World();
  Player(vec3(0, 0, 170));
  // The point at 180 is 10 units from the player and the one at 0 is 170, so the monster must come
  // back at 180.
  Patrol(vec3(0, 0, 0));
  Patrol(vec3(0, 0, 180));
  Brumbo* m = Monster();
  Seconds(Brumbo::kStartDelay - 0.05);
  const int money = StaticS::_Money;
  Seconds(0.1);
  EXPECT_EQ(StaticS::_Money, money + 2);
  EXPECT_EQ(m->_State, Brumbo::kChoosing);
  EXPECT_NEAR(m->transform()->position().z, 180, 0.5f);
  EXPECT_LT(m->_DistanseToPlayer, Brumbo::kLostDistance + 1);
}

TEST_F(BrumboTest, ReachingATargetCostsExactlyOneLife) {
  World();
  Player(vec3(0, 0, 20));
  Patrol(vec3(0, 0, 60));
  Wagon(vec3(0, 0, 5));
  StaticS::_LevelPlayer = 10;  // no pause before the attack
  StaticS::_Lifes = 3;
  Brumbo* m = Monster();
  Seconds(Brumbo::kStartDelay + 0.1);
  EXPECT_EQ(StaticS::_Lifes, 2);
  EXPECT_EQ(m->_State, Brumbo::kRetreating);
  EXPECT_NE(engine->Find("CanvasBlood"), nullptr);
  // Half a second more costs no further life, because the monster is already retreating towards z
  // 60.
  Seconds(0.5);
  EXPECT_EQ(StaticS::_Lifes, 2);
}

// The retreat point sits by the wagon: each attack ends at once, and the next
// one waits the full pause of level 0 again.
TEST_F(BrumboTest, PausesBetweenAttacksAfterEachRetreat) {
  World();
  Player(vec3(0, 0, 20));
  Patrol(vec3(0, 0, 0));
  Wagon(vec3(0, 0, 5));
  StaticS::_Lifes = 5;
  Brumbo* m = Monster();
  Seconds(Brumbo::kStartDelay + 0.05);
  // Counted from the end of the opening, 4.85 seconds is short of the pause of 5 and 5.25 is past
  // it. The second hit is due near 10, between the checks at 9.75 and 10.45.
  Seconds(4.8);
  EXPECT_EQ(StaticS::_Lifes, 5) << "the first attack waits too";
  Seconds(0.4);
  ASSERT_EQ(StaticS::_Lifes, 4);
  Seconds(4.5);
  EXPECT_EQ(StaticS::_Lifes, 4);
  Seconds(0.7);
  EXPECT_EQ(StaticS::_Lifes, 3) << "the same wagon again";
  EXPECT_EQ(m->_Vagons.size(), 1u);
}

TEST_F(BrumboTest, DestroyedTargetsAreSkipped) {
  World();
  Player(vec3(0, 0, 20));
  Patrol(vec3(0, 0, 0));
  std::vector<GameObject*> gone;
  for (float x : {-6.0f, -3.0f, 3.0f}) gone.push_back(Wagon(vec3(x, 0, 80)));
  GameObject* kept = Wagon(vec3(0, 0, 120));
  Brumbo* m = Monster();
  Seconds(Brumbo::kStartDelay + 0.05);
  ASSERT_EQ(m->_Vagons.size(), 4u);
  // Removed after the monster has collected them, so its choice must pass over targets that no
  // longer exist.
  for (GameObject* g : gone) Remove(g);
  Seconds(5.1);
  ASSERT_EQ(m->_State, Brumbo::kHunting);
  EXPECT_EQ(m->_Bot.Get(), kept);
  Remove(kept);
  Frames(2);
  EXPECT_EQ(m->_State, Brumbo::kChoosing);
  Seconds(6);
  EXPECT_EQ(m->_State, Brumbo::kChoosing) << "no live target: it stays";
}

TEST_F(BrumboTest, WithoutThePlayerNothingHappens) {
  Brumbo* m = Started();
  StaticS::_FPSController = nullptr;
  m->Damage(100);
  Frames(5);
  EXPECT_EQ(m->_State, Brumbo::kChoosing);
  EXPECT_EQ(m->_LifesSave, 100);
  EXPECT_EQ(m->_StateLoadEndScene, 0);
}

TEST_F(BrumboTest, NearestPointIsTheFirstOfEqualsOrTheOrigin) {
  World();
  Brumbo* m = Monster();
  // Before the opening ends the list of points is empty, and the origin is the answer.
  EXPECT_EQ(m->NearestPoint(vec3(5, 0, 5)), vec3(0));
  Patrol(vec3(10, 0, 0));
  Patrol(vec3(-10, 0, 0));
  Seconds(Brumbo::kStartDelay + 0.05);
  ASSERT_EQ(m->_pointsGo.size(), 2u);
  const vec3 first = m->_pointsGo[0]->transform()->position();
  // Both points are equally far from x 0; the expected one is read from the list, so the test does
  // not depend on the order of collection.
  EXPECT_EQ(m->NearestPoint(vec3(0, 0, 3)), first);
  EXPECT_EQ(m->NearestPoint(vec3(-8, 0, 0)), vec3(-10, 0, 0));
}

TEST_F(BrumboTest, PoezdCarriesItsObjectAlongZ) {
  GameObject* car = Build({{"name", "Car"}, {"position", {2, 1, 10}}, {"components", {{{"type", "Poezd"}}}}});
  Seconds(1);
  EXPECT_NEAR(car->transform()->position().z, 10 + Poezd::kSpeed, 0.15f);
  EXPECT_FLOAT_EQ(car->transform()->position().x, 2);
  EXPECT_FLOAT_EQ(car->transform()->position().y, 1);
}

}  // namespace
}  // namespace bh::test
