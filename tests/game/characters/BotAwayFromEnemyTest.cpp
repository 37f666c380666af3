/*
 * Plays a chase between a fleeing bot and a player placed by hand, and checks the bot's state and
 * chosen point after each move. Setup lays out the level, the points, the player and the bot in
 * that order, then waits out the activation delay. In the main test the bot flees from its safe
 * point to a run point and leaves that once it would reach a safe point before the player. Each
 * stage starts from the one before, so the order of the moves matters.
 */
#include "BotFixture.h"
#include "characters/BotAwayFromEnemy.h"

namespace bh::test {
namespace {

// The bot starts in a corner beside its first safe point; two far run points
// lie ahead (B straight in the player's view) and one to the side (C).
class FleeTest : public BotTest {
 protected:
  const vec3 start{-30, 0, -30}, safe1{-26, 0, -30}, runB{-30, 0, 30}, runA{30, 0, 30}, runC{30, 0, -30},
      safe2{-30, 0, 10};
  BotAwayFromEnemy* Setup(bool points = true) {
    World();
    if (points) {
      for (vec3 p : {runA, runB, runC}) Marker("ClassPoints0", p);
      for (vec3 p : {safe1, safe2}) Marker("ClassPoints1", p);
    }
    player = StillPlayer(vec3(35, 0, -35));
    BotAwayFromEnemy* b = Bot<BotAwayFromEnemy>("BotAwayFromEnemy", start, {{"_ValueSpeed", 10}});
    Seconds(BotAwayFromEnemy::kActivateDelay + 0.1);
    return b;
  }
  void PlayerAt(vec3 at) {
    player->_SetPosition(at);
    Frames(1);
  }
  FPSController* player = nullptr;
};

TEST_F(FleeTest, RunsAwayInTheViewThenTakesTheSafePointItReachesFirst) {
  BotAwayFromEnemy* b = Setup();
  ASSERT_TRUE(b->_Activate);
  EXPECT_EQ(b->nearestSavePoint, safe1);
  ASSERT_TRUE(RunUntil([&] { return b->currentState == BotAwayFromEnemy::kRestSafe; }, 3));

  PlayerAt(start + vec3(0, 0, -7));  // close behind, looking past the bot
  ASSERT_TRUE(RunUntil([&] { return b->currentState == BotAwayFromEnemy::kRunning; }, 0.1));
  // From (-30, -37) facing +Z, runB lies straight ahead, runA about 42 degrees to the side and
  // runC about 83.
  EXPECT_EQ(b->currentRunPoint, runB) << "the far point most nearly in the player's view";

  // The player waits nearer the second safe point than the bot will be.
  PlayerAt(vec3(-12, 0, 10));
  ASSERT_TRUE(RunUntil([&] { return b->currentState == BotAwayFromEnemy::kRestRun; }, 15));
  EXPECT_LT(Flat(b->nearestSavePoint, safe2), 0.5f);
  // The player is 18 units from safe2 and the bot at runB is 20, so it has to keep waiting.
  Seconds(1);
  EXPECT_EQ(b->currentState, BotAwayFromEnemy::kRestRun) << "it would not get there first";
  EXPECT_LT(Flat(b->transform()->position(), runB), 2.5f);

  // Now the player is about 79 units from safe2 against the bot's 20, so the bot leaves within one
  // frame.
  PlayerAt(vec3(35, 0, -35));
  EXPECT_EQ(b->currentState, BotAwayFromEnemy::kToSafe);
  ASSERT_TRUE(RunUntil([&] { return b->currentState == BotAwayFromEnemy::kRestSafe; }, 5));
  EXPECT_LT(Flat(b->transform()->position(), safe2), 1.5f);

  PlayerAt(b->transform()->position() + vec3(0, 0, -7.5f));
  EXPECT_EQ(b->currentState, BotAwayFromEnemy::kChoose) << "off again when the player comes close";
}

TEST_F(FleeTest, APlayerOnAnotherFloorDoesNotScareARestingBot) {
  BotAwayFromEnemy* b = Setup();
  ASSERT_TRUE(RunUntil([&] { return b->currentState == BotAwayFromEnemy::kRestSafe; }, 3));
  // Three up and three behind is about 4.2 units, closer than the 7.5 that drives it off on the
  // same floor, so it is the height that counts.
  player->_SetPosition(b->transform()->position() + vec3(0, 3, -3));
  Frames(5);
  EXPECT_EQ(b->currentState, BotAwayFromEnemy::kRestSafe);
}

TEST_F(FleeTest, WithNoPointsItStandsStill) {
  BotAwayFromEnemy* b = Setup(false);
  const vec3 at = b->transform()->position();
  Seconds(1);
  PlayerAt(at + vec3(0, 0, -5));
  Seconds(2);
  EXPECT_LT(Flat(b->transform()->position(), at), 0.3f) << "not off to the world origin";
}

TEST_F(FleeTest, WithoutAPlayerItDoesNothing) {
  BotAwayFromEnemy* b = Setup();
  ASSERT_TRUE(RunUntil([&] { return b->currentState == BotAwayFromEnemy::kRestSafe; }, 3));
  Remove(player->gameObject());
  StaticS::_FPSController = nullptr;
  Frames(1);
  // Put by hand into the state where it would pick a run point, it must stay there for want of a
  // player.
  b->currentState = BotAwayFromEnemy::kChoose;
  Frames(30);
  EXPECT_EQ(b->currentState, BotAwayFromEnemy::kChoose);
}

}  // namespace
}  // namespace bh::test
