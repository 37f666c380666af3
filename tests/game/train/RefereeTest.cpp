/*
 * Steps the engine frame by frame around a LoadGameBrumbo and checks which end it starts, and
 * when, from the player's z and StaticS::_Lifes. Referee() builds the floor, the PrefabS loader,
 * the player and the referee in that order; a test then moves the player or the referee's timer
 * and lets a chosen time pass. Where a deadline matters the wait is split just before and just
 * after it, so a result that comes too early fails as well as one that comes too late. The last
 * two tests drive promo components without a referee.
 */
#include <string>
#include <vector>

#include "HuntFixture.h"
#include "flow/BrumboPromoSpider.h"
#include "flow/LoadGameBrumbo.h"
#include "flow/PromoController.h"
#include "messages/CanvasMain.h"
#include "platform/core/Log.h"
#include "state/LoadingOverlay.h"
#include "state/PrefabS.h"
#include "state/StaticS.h"

namespace bh::test {
namespace {

// The referee on an 80 x 80 floor with the real player standing still and
// the scene's template loader.
class RefereeTest : public HuntTest {
 protected:
  // Disables the player before placing it, so that its own updates cannot move it away from
  // playerAt. _Lifes is a static shared by the whole process, so each call sets it again before
  // the referee is built.
  LoadGameBrumbo* Referee(vec3 playerAt, int lives = 3, std::vector<vec3> places = {vec3(5, 0, 5)}) {
    World();
    Build({{"name", "Loader"}, {"components", {{{"type", "PrefabS"}}}}});
    player = Player(vec3(0));
    player->SetEnabled(false);
    player->_SetPosition(playerAt);
    StaticS::_Lifes = lives;
    nlohmann::json refs = nlohmann::json::array();
    nlohmann::json children = nlohmann::json::array();
    // Place i becomes the child with id "p<i>" and a ref to that same id, so _SpawnCoins points at
    // children built in the same document. An empty list gives a referee with no places.
    for (size_t i = 0; i < places.size(); ++i) {
      std::string id = "p" + std::to_string(i);
      refs.push_back({{"ref", id}});
      children.push_back({{"id", id}, {"name", "Place"}, {"position", {places[i].x, places[i].y, places[i].z}}});
    }
    GameObject* r = Build({{"name", "Referee"},
                           {"components", {{{"type", "LoadGameBrumbo"}, {"fields", {{"_SpawnCoins", refs}}}}}},
                           {"children", children}});
    return r->GetComponent<LoadGameBrumbo>();
  }
  FPSController* player = nullptr;
};

// One row of the end table: z and lives go in, win and loose are the _StateWin and _StateLoose
// expected once the first second is over.
struct EndCase {
  const char* name;
  float z;
  int lives;
  int win;
  int loose;
};

class RefereeEnds : public RefereeTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RefereeEnds, TestsNothingInItsFirstSecondThenZAndLives) {
  const EndCase& c = GetParam();
  LoadGameBrumbo* r = Referee(vec3(0, 0, 0), c.lives);
  player->_SetPosition(vec3(0, 0, c.z));
  // 0.95 s and then 0.1 s more straddle the one-second mark, with enough margin on both sides for
  // frame rounding.
  Seconds(0.95);
  EXPECT_FALSE(r->_StartGame);
  EXPECT_EQ(r->_StateWin, 0);
  EXPECT_EQ(r->_StateLoose, 0);
  EXPECT_EQ(engine->Find(LoadingOverlay::kName), nullptr);
  Seconds(0.1);
  EXPECT_TRUE(r->_StartGame);
  EXPECT_EQ(r->_StateWin, c.win);
  EXPECT_EQ(r->_StateLoose, c.loose);
}

// The floor ends at 40, but the test reads only the player's z.
INSTANTIATE_TEST_SUITE_P(Cases, RefereeEnds,
                         ::testing::Values(EndCase{"atExactly1200", 1200, 3, 0, 0},
                                           EndCase{"beyond1200", 1200.5f, 3, 1, 0},
                                           EndCase{"noLives", 0, 0, 0, 1},
                                           EndCase{"livesBelowZero", 0, -1, 0, 1},
                                           EndCase{"both", 1300, 0, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SceneCase {
  const char* name;
  float z;
  int lives;
  const char* scene;
};

class RefereeScene : public RefereeTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(RefereeScene, OverlayThenTwoSecondsThenTheScene) {
  const SceneCase& c = GetParam();
  Referee(vec3(0), c.lives);
  player->_SetPosition(vec3(0, 0, c.z));
  // The overlay is due at 1 s and the scene two seconds after it: at 1.05 + 1.9 = 2.95 s the old
  // scene must still be there, at 3.15 s the new one.
  Seconds(1.05);
  EXPECT_NE(engine->Find(LoadingOverlay::kName), nullptr);
  Seconds(1.9);
  EXPECT_NE(engine->sceneName(), c.scene);
  Seconds(0.2);
  EXPECT_EQ(engine->sceneName(), c.scene);
}

// With an interstitial loaded, each end asks for it once the overlay is up
// (the ad's own loading overlay shows the request).
TEST_P(RefereeScene, EachEndAsksForAnInterstitial) {
  const SceneCase& c = GetParam();
  ADSNolli* ads = OnlineAds();
  Referee(vec3(0), c.lives);
  // Leaves the ad time to load while staying inside the referee's first second; the 0.45 s below
  // bring the total to 1.05 s, just past the start of the end.
  Seconds(0.6);
  ASSERT_TRUE(ads->_GetStateInterstitial());
  EXPECT_EQ(CountActive("Load"), 0);
  player->_SetPosition(vec3(0, 0, c.z));
  Seconds(0.45);
  EXPECT_EQ(CountActive("Load"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefereeScene,
                         ::testing::Values(SceneCase{"win", 1201, 3, "Win"}, SceneCase{"gameOver", 0, 0, "GameOver"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RefereeTest, EachEndStartsOnce) {
  LoadGameBrumbo* r = Referee(vec3(0, 0, 1300));
  Seconds(1.1);
  ASSERT_EQ(r->_StateWin, 1);
  // The player is still beyond 1200 in these frames, so an end that could start again would put up
  // a second overlay.
  Frames(10);
  EXPECT_EQ(CountActive(LoadingOverlay::kName), 1);
}

TEST_F(RefereeTest, ALongFrameDropsOneContainerAndResetsTheTimerToZero) {
  LoadGameBrumbo* r = Referee(vec3(0));
  Seconds(1.05);
  ASSERT_TRUE(r->_StartGame);
  PrefabS* loader = PrefabS::instance.Get();
  ASSERT_NE(loader, nullptr);
  const size_t before = loader->_poolObjects.size();
  // 4.99 + 0.5 = 5.49 s crosses the 5 s period in one frame. The timer must go back to 0, not keep
  // the 0.49 s left over.
  r->_TimeSpawnCoins = 4.99f;
  Frames(1, 0.5f);
  EXPECT_EQ(r->_TimeSpawnCoins, 0.0f);
  Frames(3);
  ASSERT_EQ(loader->_poolObjects.size(), before + 1);
  // rfind with start position 0 can match only at the beginning, so this is a prefix test.
  EXPECT_EQ(loader->_poolObjects.back().name.rfind("Brumbo/Objects/", 0), 0u);
  Frames(1, 4.0f);
  EXPECT_GT(r->_TimeSpawnCoins, 3.9f) << "short of 5 s the timer keeps counting";
}

TEST_F(RefereeTest, NoPlacesDropsNothingAndSaysSoOnce) {
  std::vector<std::string> lines;
  // The sink is added before the referee is built, so a line logged during the build counts too.
  // It writes to the local vector by reference and has to be removed before that vector goes out
  // of scope.
  int sink = Log::AddSink([&](Log::Level, const std::string& line) {
    if (line.find("_SpawnCoins") != std::string::npos) lines.push_back(line);
  });
  LoadGameBrumbo* r = Referee(vec3(0), 3, {});
  Seconds(1.05);
  const int objects = static_cast<int>(engine->objects().size());
  r->_LoadCoinObject();
  r->_LoadCoinObject();
  Frames(3);
  Log::RemoveSink(sink);
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(static_cast<int>(engine->objects().size()), objects);
}

TEST_F(RefereeTest, PromoSpiderRisesAfterTenSecondsAndStopsAtEleven) {
  GameObject* s = Build({{"name", "Spider"}, {"position", {3, 0, 4}}, {"components", {{{"type", "BrumboPromoSpider"}}}}});
  Frames(1);
  EXPECT_EQ(s->transform()->position(), vec3(3, 5, 4));
  // 9.8 s is short of the ten-second wait, so y is still 5, the height taken in the first frame
  // whatever y the content gave (0 here).
  Seconds(9.8);
  EXPECT_FLOAT_EQ(s->transform()->position().y, 5);
  Seconds(1.2);
  EXPECT_GT(s->transform()->position().y, 5.5f);
  Seconds(5);
  EXPECT_GE(s->transform()->position().y, 11);
  // The climb may overshoot 11 by at most one frame's step, 2/60, plus a little for float
  // rounding.
  EXPECT_LT(s->transform()->position().y, 11 + 2.0f / 60 + 1e-4f);
  EXPECT_FLOAT_EQ(s->transform()->position().x, 3);
}

TEST_F(RefereeTest, PromoControllerMakesCanvasMainTheGlobalCanvas) {
  GameObject* canvas = Build({{"name", "Canvas"}, {"components", {{{"type", "CanvasMain"}}}}});
  Build({{"name", "Promo"}, {"components", {{{"type", "PromoController"}}}}});
  Frames(1);
  // _Canvas refers to the GameObject that carries CanvasMain, not to the component.
  EXPECT_EQ(StaticS::_Canvas.Get(), canvas);
}

}  // namespace
}  // namespace bh::test
