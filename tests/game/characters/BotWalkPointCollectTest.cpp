/*
 * Follows a collector bot through its cycle of searching, choosing, fetching and delivering, and
 * through the ways the cycle breaks off. Setup puts coins where a test wants them, counts delivery
 * events and runs one frame, after which the bot is searching. A search takes about a second,
 * hence the 1.2 second limits on the states that follow it. With no item left the bot ends in
 * kNothing, whereas an item out of reach makes it search again and again.
 */
#include "BotFixture.h"
#include "characters/BotWalkPointCollect.h"
#include "state/EventManager.h"

namespace bh::test {
namespace {

class CollectTest : public BotTest {
 protected:
  using C = BotWalkPointCollect;
  // A collector of coins at the origin and "FinalPoint" 10 units behind it;
  // an island far off the floor that no path reaches.
  C* Setup(const std::vector<vec3>& coins) {
    // The island's top is level with y 0 and it spans x 57 to 63, so a coin at x 60 rests on it.
    World([this] { Box("Island", vec3(60, -0.5f, 0), vec3(6, 1, 6)); });
    Build({{"name", "FinalPoint"}, {"position", {-10, 0, 0}}});
    for (vec3 at : coins) items.push_back(engine->Instantiate("Objects/coin", at, quat(1, 0, 0, 0)));
    EventManager::StartListening(C::kDeliveredEvent, [this](const std::any&) { ++delivered; });
    C* c = Bot<C>("BotWalkPointCollect", vec3(0), {{"_searchObjectName", "coin"}});
    Frames(1);
    return c;
  }
  std::vector<GameObject*> items;
  int delivered = 0;
};

TEST_F(CollectTest, FetchesDeliversAndSearchesAgain) {
  C* c = Setup({vec3(10, 0, 0)});
  EXPECT_EQ(c->_State, C::kSearching);
  ASSERT_TRUE(RunUntil([&] { return c->_State == C::kFetch; }, 1.2));
  EXPECT_EQ(c->_GoToObject.Get(), items[0]);
  ASSERT_TRUE(RunUntil([&] { return c->_State == C::kDeliver; }, 5));
  EXPECT_TRUE(c->_ObjectInHand);
  ASSERT_TRUE(RunUntil([&] { return delivered > 0; }, 5));
  EXPECT_FALSE(c->_ObjectInHand);
  EXPECT_LT(glm::distance(c->transform()->position(), vec3(-10, 0, 0)), C::kReach + 0.1f);
  ASSERT_TRUE(RunUntil([&] { return c->_State == C::kNothing; }, 1.2)) << "nothing left after the new search";
  Seconds(2);
  EXPECT_EQ(delivered, 1) << "announced once per item";
  EXPECT_EQ(c->_State, C::kNothing);
}

TEST_F(CollectTest, AnItemTakenMeanwhileSendsItSearchingAgain) {
  C* c = Setup({vec3(30, 0, 0)});
  ASSERT_TRUE(RunUntil([&] { return c->_State == C::kFetch; }, 1.2));
  // 30 units at speed 6 take five seconds, so the coin vanishes while the bot is still on its way.
  Remove(items[0]);
  Frames(2);
  EXPECT_EQ(c->_State, C::kSearching);
  EXPECT_FALSE(c->_ObjectInHand);
  ASSERT_TRUE(RunUntil([&] { return c->_State == C::kNothing; }, 1.2));
}

TEST_F(CollectTest, AnUnreachableItemIsNeverFetched) {
  C* c = Setup({vec3(60, 0, 0)});
  int searches = 0;
  for (int i = 0; i < 60 * 4; ++i) {
    EXPECT_NE(c->_State, C::kFetch);
    int before = c->_State;
    Frames(1);
    // Counts a search when one frame takes the state from kChoose to kSearching; 240 frames are
    // four seconds, enough for three at one a second.
    searches += before == C::kChoose && c->_State == C::kSearching;
  }
  EXPECT_GE(searches, 3) << "each try ends in a new search a second later";
  EXPECT_LT(glm::length(c->transform()->position()), 0.5f);
}

TEST_F(CollectTest, WithNothingToCollectItIdlesForGood) {
  C* c = Setup({});
  Seconds(3);
  EXPECT_EQ(c->_State, C::kNothing);
  EXPECT_TRUE(c->_Animator->GetBool("idle"));
  EXPECT_EQ(delivered, 0);
}

}  // namespace
}  // namespace bh::test
