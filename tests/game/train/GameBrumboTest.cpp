// The generated "GameBrumbo" scene played headless: the train carries the
// player, the monster hunts its wagons, and both ends of the match work.
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "characters/Brumbo.h"
#include "flow/LoadGameBrumbo.h"
#include "items/ObjectsMoney.h"
#include "items/Objects.h"
#include "player/Damage.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "player/FPSController.h"
#include "state/StaticS.h"

namespace bh::test {
namespace {

class GameBrumboTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine->settings().Set("probe_address", "");
    ASSERT_TRUE(engine->LoadSceneNow("GameBrumbo"));
  }
  Brumbo* Monster() const { return engine->FindObjectOfType<Brumbo>(); }
  // Without a player it returns a value far off the track, so a distance check fails plainly
  // instead of reading through null.
  float PlayerZ() const {
    const FPSController* p = StaticS::_FPSController.Get();
    return p ? p->transform()->position().z : -1e9f;
  }
};

TEST_F(GameBrumboTest, TheTrainCarriesThePlayerAndTheMonsterHuntsItsWagons) {
  Seconds(1);
  ASSERT_NE(StaticS::_FPSController.Get(), nullptr);
  const float z0 = PlayerZ();
  Seconds(Brumbo::kStartDelay + 1);
  // The start delay plus one second is taken as five seconds; at 6 units a second that is 30
  // units, with 3 to spare either way.
  EXPECT_NEAR(PlayerZ() - z0, 5 * 6.0f, 3.0f) << "riding at the train's speed";
  Brumbo* m = Monster();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->_Vagons.size(), 3u);
  EXPECT_GT(m->_pointsGo.size(), 20u);
  GameObject* value = engine->Find("HealthValue");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->GetComponent<Text>()->text, "100 / 100");
  m->Damage(30);
  // Leaves time for the label to be redrawn from the new health: 100 - 30 = 70.
  Frames(2);
  EXPECT_EQ(value->GetComponent<Text>()->text, "70 / 100");
}

TEST_F(GameBrumboTest, LeftAloneTheMonsterTakesEveryLifeAndTheRefereeEndsIt) {
  Seconds(2);
  const int lives = StaticS::_Lifes;
  ASSERT_GT(lives, 0);
  bool lost = false;
  // Steps a second at a time, for 200 seconds at most, and stops as soon as the scene changes.
  for (int i = 0; i < 200 && engine->sceneName() == "GameBrumbo"; ++i) {
    Seconds(1);
    // Stays true once set, so the result doesn't depend on what _Lifes holds after the scene has
    // changed.
    lost = lost || StaticS::_Lifes < lives;
  }
  EXPECT_TRUE(lost);
  EXPECT_EQ(engine->sceneName(), "GameOver");
}

TEST_F(GameBrumboTest, ShotDownTheMonsterWins) {
  Seconds(Brumbo::kStartDelay + 1);
  Brumbo* m = Monster();
  ASSERT_NE(m, nullptr);
  // One hit for the whole health the monster has now, so the test holds if its starting health is
  // changed.
  m->Damage(static_cast<float>(m->_valueLifes));
  // The win scene doesn't load at once; the wait covers the pause before it.
  Seconds(2.2);
  EXPECT_EQ(engine->sceneName(), "Win");
}

TEST_F(GameBrumboTest, PassingTheFinishWins) {
  Seconds(1.5);
  ASSERT_NE(StaticS::_FPSController.Get(), nullptr);
  // One unit past the finish at z 1200, which spares the test the whole ride.
  StaticS::_FPSController->_SetPosition(vec3(0, 2, 1201));
  Seconds(2.2);
  EXPECT_EQ(engine->sceneName(), "Win");
}

// Every kind the referee drops is a target that pays when shot; the box also
// carries rounds to pick up.
TEST_F(GameBrumboTest, LootContainersPayWhenShotAndTheBoxCarriesRounds) {
  GameObject* box = nullptr;
  for (const char* kind : LoadGameBrumbo::kContainers) {
    GameObject* c = engine->Instantiate(kind, vec3(6, 0, 20));
    // The box is remembered by its path for the rounds check below; if the list loses that path,
    // the assert after the loop stops the test.
    if (std::string(kind) == "Brumbo/Objects/Box") box = c;
    ASSERT_NE(c, nullptr) << kind;
    EXPECT_NE(c->GetComponent<ObjectsMoney>(), nullptr) << kind;
    EXPECT_NE(c->GetComponent<Damage>(), nullptr) << kind;
  }
  ASSERT_NE(box, nullptr);
  // The rounds sit on a child of the box, so shooting the box and picking them up are handled by
  // separate objects.
  const Objects* rounds = box->GetComponentInChildren<Objects>();
  ASSERT_NE(rounds, nullptr);
  EXPECT_EQ(rounds->gameObject()->name(), "Rounds");
}

}  // namespace
}  // namespace bh::test
