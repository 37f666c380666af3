/*
 * Runs two bots on the level from BotTest: one that wanders between points of its own choice and
 * one that walks to a given object. The wanderer tests follow its state from choosing to walking
 * and back, through three legs and through a forced standstill. The walker test lets time pass and
 * then compares the end position and the animation.
 */
#include "BotFixture.h"
#include "characters/BotAnyWalk.h"
#include "characters/BotGoTo.h"

namespace bh::test {
namespace {

class WalkTest : public BotTest {};

TEST_F(WalkTest, WandererPicksNearbyPointsAndPausesAtThem) {
  World();
  auto* b = Bot<BotAnyWalk>("BotAnyWalk", vec3(0));
  for (int leg = 0; leg < 3; ++leg) {
    ASSERT_TRUE(RunUntil([&] { return b->_State == BotAnyWalk::kWalk; }, 1));
    // 4 to 9 units ahead or behind and to either side, whichever way it faces.
    float d = Flat(b->_PointGo, b->transform()->position());
    // 4 on both ground axes gives a flat distance of 5.66 and 9 on both gives 12.73; the half unit
    // allows for movement since the choice.
    EXPECT_GE(d, std::sqrt(2.0f) * BotAnyWalk::kMinStep - 0.5f);
    EXPECT_LE(d, std::sqrt(2.0f) * BotAnyWalk::kMaxStep + 0.5f);
    EXPECT_TRUE(b->_animation == "idle" || b->_animation == "waving");
    EXPECT_TRUE(b->_TimeWait >= 1.1f && b->_TimeWait <= 2.0f);
    const vec3 target = b->_PointGo;
    ASSERT_TRUE(RunUntil([&] { return b->_State == BotAnyWalk::kChoose; }, 8));
    EXPECT_LT(glm::distance(b->transform()->position(), target), BotAnyWalk::kArrive + 0.3f);
  }
}

TEST_F(WalkTest, AStuckWandererGivesUpAfterHalfASecond) {
  World();
  auto* b = Bot<BotAnyWalk>("BotAnyWalk", vec3(0));
  ASSERT_TRUE(RunUntil([&] { return b->_State == BotAnyWalk::kWalk; }, 1));
  b->_NavMeshAgent->isStopped = true;  // held fast, the target still ahead
  // Ten frames are a sixth of a second, short of the half second, so it must still be trying.
  Frames(10);
  EXPECT_EQ(b->_State, BotAnyWalk::kWalk);
  ASSERT_TRUE(RunUntil([&] { return b->_State != BotAnyWalk::kWalk; }, 0.6));
  EXPECT_GT(b->_timeZastryal, BotAnyWalk::kStuckSeconds);
}

TEST_F(WalkTest, WalkerGoesToItsPointWithItsAnimation) {
  World();
  GameObject* point = Build({{"name", "Target"}, {"position", {10, 0, 5}}});
  auto* b = Bot<BotGoTo>("BotGoTo", vec3(0), {{"_Animation", "waving"}});
  b->PointGo = point;
  Seconds(4);
  EXPECT_LT(Flat(b->transform()->position(), vec3(10, 0, 5)), 0.5f);
  EXPECT_TRUE(b->_Animator->GetBool("waving"));
}

}  // namespace
}  // namespace bh::test
