#include "HuntFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "state/PrefabS.h"

namespace bh::test {
namespace {

class BlueMonsterTest : public HuntTest {
 protected:
  // A world, the monster at the origin facing +Z with its patrol points
  // loaded (none in the world), and the player standing still at `offset`
  // from where the monster settled on the mesh.
  BlueMonster* Setup(vec3 offset, int lives = 3, const std::function<void()>& geometry = {}) {
    World(geometry);
    player = Player(vec3(0, 0, -30));
    player->SetEnabled(false);
    BlueMonster* m = Monster();
    int mode = StaticS::_GameMode;
    StaticS::_GameMode = 0;
    Seconds(BlueMonster::kPointLoadDelay + 0.1);
    StaticS::_GameMode = mode;
    StaticS::_Lifes = lives;
    player->_SetPosition(m->transform()->position() + offset);
    Frames(1);
    return m;
  }
  FPSController* player = nullptr;
};

struct SightCase {
  const char* name;
  vec3 player;
  bool caught;
  bool alerted;
};

class BlueMonsterSight : public BlueMonsterTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(BlueMonsterSight, CatchesOrAlertsByDistanceAndAngle) {
  const SightCase& c = GetParam();
  BlueMonster* m = Setup(c.player);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(StaticS::_Lifes, c.caught ? 2 : 3);
  EXPECT_EQ(m->_State == 3, c.caught);
  EXPECT_EQ(StaticS::_StatePlayer, c.caught ? "dead" : "normal");
  EXPECT_EQ(m->_CameraDead.Get() != nullptr, c.caught);
  EXPECT_EQ(m->_EnemySeePlayer > 0, c.alerted);
  EXPECT_EQ(m->_State == 2, c.alerted);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlueMonsterSight,
                         ::testing::Values(SightCase{"exactly3", vec3(0, 0, 3), true, false},
                                           SightCase{"at3_01", vec3(0, 0, 3.01f), false, true},
                                           SightCase{"far20", vec3(0, 0, 20), false, true},
                                           SightCase{"beyondSight", vec3(0, 0, 41), false, false},
                                           SightCase{"behindClose", vec3(0, 0, -2.5f), false, false},
                                           SightCase{"side80deg", vec3(10, 0, 1.7f), false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlueMonsterTest, WallHidesThePlayer) {
  BlueMonster* m = Setup(vec3(0, 0, 8), 3, [this] { Box("Wall", vec3(0, 2, 4), vec3(6, 4, 0.5f), false); });
  Frames(30);
  EXPECT_EQ(m->_EnemySeePlayer, 0);
  EXPECT_NE(m->_State, 2);
  EXPECT_EQ(StaticS::_Lifes, 3);
}

TEST_F(BlueMonsterTest, GhostModeNeverChasesOnlyPatrols) {
  StaticS::_GameMode = 0;
  World([this] {
    Patrol(vec3(0, 0, 15));
    Patrol(vec3(-15, 0, 0));
  });
  StaticS::_Lifes = 3;
  player = Player(vec3(0, 0, 2.5f));
  BlueMonster* m = Monster();
  bool walked = false;
  for (int i = 0; i < 60 * 12; ++i) {
    Frames(1);
    ASSERT_NE(m->_State, 2) << "frame " << i;
    ASSERT_NE(m->_State, 3) << "frame " << i;
    walked = walked || m->_State == 1;
  }
  EXPECT_TRUE(walked);
  EXPECT_EQ(StaticS::_Lifes, 3);
  EXPECT_EQ(m->_pointsGo.size(), 2u);
}

TEST_F(BlueMonsterTest, PointsLoadAfterFiveSeconds) {
  World([this] { Patrol(vec3(10, 0, 10)); });
  BlueMonster* m = Monster();
  Frames(1);
  EXPECT_EQ(m->_State, -1);
  Seconds(4.9);
  EXPECT_EQ(m->_State, -1);
  EXPECT_TRUE(m->_pointsGo.empty());
  Seconds(0.2);
  EXPECT_EQ(m->_pointsGo.size(), 1u);
  EXPECT_GE(m->_State, 0);
}

// Seen once, then never again: the monster follows the player's position
// after the alert has run out, until it is within 2 units.
TEST_F(BlueMonsterTest, FollowsAfterAlertUntilClose) {
  BlueMonster* m = Setup(vec3(0, 0, 14));
  ASSERT_EQ(m->_State, 2);
  StaticS::_GameMode = 0;  // no sight from now on
  m->_NavMeshAgent.Get()->speed = 1.5f;
  Seconds(4.5);
  EXPECT_LE(m->_EnemySeePlayer, 0);
  EXPECT_EQ(m->_State, 2);
  EXPECT_LT(m->transform()->position().z, 12.0f);
  Seconds(12);
  EXPECT_EQ(m->_State, 0);
  EXPECT_LT(glm::distance(m->transform()->position(), player->transform()->position()), 2.5f);
}

// Sounds spawn through the scene's template loader, as in a match.
TEST_F(BlueMonsterTest, GrowlAndTensionMusicForAChaseStepsWhileItMovesRoarAtTheCatch) {
  Build({{"name", "Loader"}, {"components", {{{"type", "PrefabS"}}}}});
  Frames(1);
  // Loaded ahead, so each spawns in the frame it is asked for, not when a loader thread is done.
  for (const char* path : {MonsterSounds::kGrowlPath, MonsterSounds::kStepPath, MonsterSounds::kRoarPath})
    PrefabS::instance->_Load(path);
  BlueMonster* m = Setup(vec3(0, 0, 14));
  ASSERT_EQ(m->_State, 2);
  Frames(3);
  EXPECT_EQ(CountActive("growl"), 1);
  ASSERT_NE(m->_Sounds.tension(), nullptr) << "the tension loop plays while the chase is on";
  EXPECT_TRUE(m->_Sounds.tension()->GetComponent<AudioSource>()->music);
  StaticS::_GameMode = 0;  // it loses sight and keeps after the player for its alert time
  m->_NavMeshAgent.Get()->speed = 1.5f;
  Seconds(1.2);
  EXPECT_GE(CountActive("step"), 1) << "footsteps while it walks";
  Seconds(4);
  EXPECT_LE(m->_EnemySeePlayer, 0);
  Frames(2);
  EXPECT_EQ(m->_Sounds.tension(), nullptr) << "the music stops with the chase";
  EXPECT_EQ(CountActive("growl"), 0) << "one growl a chase";
  StaticS::_GameMode = 1;
  player->_SetPosition(m->transform()->position() + m->transform()->forward() * 2.0f);
  Frames(3);
  ASSERT_EQ(m->_State, 3);
  EXPECT_EQ(CountActive("roar"), 1) << "heard at the start, where the catch sends the player";
}

TEST_F(BlueMonsterTest, StopsFollowingWithoutCompletePath) {
  BlueMonster* m = Setup(vec3(0, 0, 14));
  ASSERT_EQ(m->_State, 2);
  StaticS::_GameMode = 0;
  m->_NavMeshAgent.Get()->speed = 1.5f;
  Seconds(5);
  ASSERT_EQ(m->_State, 2);
  player->_SetPosition(vec3(200, 0, 200));  // off the navigation mesh
  Frames(2);
  EXPECT_EQ(m->_State, 0);
}

TEST_F(BlueMonsterTest, CatchWithLivesLeftRecoversAfterTwoSeconds) {
  BlueMonster* m = Setup(vec3(0, 0, 2), 3);
  ASSERT_EQ(m->_State, 3);
  EXPECT_NEAR(player->transform()->position().z, -30, 0.1f);  // sent to "Spawn"
  EXPECT_NE(engine->Find("CanvasBlood"), nullptr);
  Seconds(1.9);
  EXPECT_EQ(m->_State, 3);
  EXPECT_EQ(engine->Find("CanvasLifeMinus"), nullptr);
  Seconds(0.2);
  EXPECT_EQ(m->_State, 0);
  EXPECT_EQ(StaticS::_StatePlayer, "normal");
  EXPECT_EQ(m->_CameraDead.Get(), nullptr);
  EXPECT_NE(engine->Find("CanvasLifeMinus"), nullptr);
  EXPECT_EQ(StaticS::_Lifes, 2);
  EXPECT_EQ(engine->sceneName(), "");
}

// Half a second into the catch (the blow under way) the catch camera sees
// the monster's face: its eyes near the middle of the picture and the top of
// its head, horns and all, inside it; and it stands under a 3 m ceiling.
TEST_F(BlueMonsterTest, CatchCameraLooksIntoTheFace) {
  BlueMonster* m = Setup(vec3(0, 0, 2), 3);
  ASSERT_EQ(m->_State, 3);
  Seconds(0.5);
  GameObject* cam = m->_CameraDead.Get();
  ASSERT_NE(cam, nullptr);
  auto* camera = cam->GetComponent<Camera>();
  auto* model = m->gameObject()->GetComponentInChildren<SkinnedMeshRenderer>();
  ASSERT_TRUE(camera && model);
  const Transform* t = cam->transform();
  auto pitch = [&](vec3 p) {  // degrees above the view's middle
    const vec3 d = p - t->position();
    return glm::degrees(std::atan2(glm::dot(d, t->up()), glm::dot(d, t->forward())));
  };
  const vec3 base = m->transform()->position();
  const float half = camera->fieldOfView / 2;
  const vec3 eyes = base + vec3(0, BlueMonster::kEyeHeight, 0);
  EXPECT_GT(glm::dot(eyes - t->position(), t->forward()), 1.0f) << "in front of the camera";
  EXPECT_LT(std::abs(pitch(eyes)), half * 0.6f);
  EXPECT_LT(pitch(base + vec3(0, model->bounds().max.y - base.y, 0)), half * 0.9f);
  EXPECT_LT(t->position().y - base.y, 2.8f);
}

TEST_F(BlueMonsterTest, NoSecondCatchWhileRecovering) {
  BlueMonster* m = Setup(vec3(0, 0, 2), 3);
  ASSERT_EQ(m->_State, 3);
  player->_SetPosition(vec3(0, 0, 2));
  Seconds(1.5);
  EXPECT_EQ(StaticS::_Lifes, 2);
}

TEST_F(BlueMonsterTest, LastLifeLoadsGameOverFourSecondsLater) {
  BlueMonster* m = Setup(vec3(0, 0, 2), 1);
  ASSERT_EQ(m->_State, 3);
  EXPECT_EQ(StaticS::_Lifes, 0);
  Seconds(2.1);
  EXPECT_NE(engine->Find("LoadADS"), nullptr);
  EXPECT_EQ(engine->Find("CanvasLifeMinus"), nullptr);
  Seconds(1.8);
  EXPECT_NE(engine->sceneName(), "GameOver");
  Seconds(0.2);
  EXPECT_EQ(engine->sceneName(), "GameOver");
}

// The catch asks for an interstitial when the 2 s of recovery are over, the
// last life included; the ad-loading overlay shows the request was made.
class BlueMonsterInter : public BlueMonsterTest, public ::testing::WithParamInterface<int> {};

TEST_P(BlueMonsterInter, CatchAsksForAnInterstitialAfterTwoSeconds) {
  ADSNolli* ads = OnlineAds();
  BlueMonster* m = Setup(vec3(0, 0, 2), GetParam());
  ASSERT_EQ(m->_State, 3);
  ASSERT_TRUE(ads->_GetStateInterstitial());
  Seconds(1.9);
  EXPECT_EQ(CountActive("Load"), 0);
  Seconds(0.2);
  EXPECT_EQ(CountActive("Load"), 1);
}

INSTANTIATE_TEST_SUITE_P(Lives, BlueMonsterInter, ::testing::Values(1, 3));

// Detection does not wait for the patrol points: a player in reach during the
// first 5 s is caught all the same.
TEST_F(BlueMonsterTest, CatchesBeforeThePointsAreLoaded) {
  World([this] { Patrol(vec3(20, 0, 20)); });
  StaticS::_Lifes = 3;
  player = Player(vec3(0, 0, -30));
  player->SetEnabled(false);
  BlueMonster* m = Monster();
  Frames(2);
  ASSERT_EQ(m->_State, -1);
  player->_SetPosition(m->transform()->position() + vec3(0, 0, 2));
  Frames(1);
  EXPECT_EQ(m->_State, 3);
  EXPECT_EQ(StaticS::_Lifes, 2);
  EXPECT_TRUE(m->_pointsGo.empty());
}

}  // namespace
}  // namespace bh::test
