// The walkable test level as a player meets it: the ferry carries the player,
// the canopy over the start sends the camera to first person, the walker
// shuttles, and walking off the edge ends above "Spawn" again.
#include "PlayerTestSupport.h"
#include "characters/BotShuttle.h"
#include "platform/physics/CharacterController.h"

namespace bh::test {
namespace {

class PlayerLevelTest : public PlayerTest {
 protected:
  FPSController* Load(const std::string& device) {
    StaticS::_Device = device;
    if (!engine->LoadSceneNow("PlayerTest")) return nullptr;
    // The bootstrap builds the player once its templates are in.
    for (int i = 0; i < 120 && !StaticS::_FPSController; ++i) Frames(1);
    return StaticS::_FPSController.Get();
  }
  GameObject* Ferry() { return engine->Find("Ferry"); }
};

TEST_F(PlayerLevelTest, PlayerRidesTheFerryStandingStill) {
  FPSController* p = Load("mobile");
  ASSERT_NE(p, nullptr);
  ASSERT_NE(Ferry(), nullptr);
  EXPECT_EQ(p->transform()->parent(), Ferry()->transform());
  ASSERT_TRUE(p->ParentWorld);
  Seconds(1);
  const vec3 offset = p->transform()->position() - Ferry()->transform()->position();
  const vec3 ferryAt = Ferry()->transform()->position();
  Seconds(8);
  EXPECT_GT(glm::distance(Ferry()->transform()->position(), ferryAt), 1.0f) << "the ferry sails";
  EXPECT_LT(glm::distance(p->transform()->position() - Ferry()->transform()->position(), offset), 0.05f);
}

TEST_F(PlayerLevelTest, CanopyOverTheStartTurnsTheViewToFirstPerson) {
  ASSERT_NE(Load("mobile"), nullptr);
  bool first = false;
  for (int i = 0; i < 120 && !first; ++i) {
    Frames(1);
    first = MainCameraCollider::_State == 1;
  }
  EXPECT_TRUE(first) << "the probe meets the canopy near the start";
}

TEST_F(PlayerLevelTest, WalkerShuttlesBetweenItsPoints) {
  ASSERT_NE(Load("mobile"), nullptr);
  auto* bot = engine->FindObjectOfType<BotShuttle>();
  ASSERT_NE(bot, nullptr);
  const vec3 a = bot->transform()->position();
  Seconds(1);
  EXPECT_GE(bot->_State, 0) << "its second point is reachable";
  EXPECT_EQ(bot->AnimT2, "walk");
  // Flat distance to an end; the ends may lie on the mesh's eroded rim.
  auto from = [&](vec3 end) {
    vec3 d = bot->transform()->position() - end;
    return glm::length(vec2(d.x, d.z));
  };
  bool reachedB = false, backAtA = false;
  for (int i = 0; i < 40 * 4 && !backAtA; ++i) {
    Seconds(0.25);
    reachedB = reachedB || from(bot->_PointB) < 0.8f;
    backAtA = reachedB && from(a) < 0.8f;
  }
  EXPECT_TRUE(reachedB) << "it got to its second point";
  EXPECT_TRUE(backAtA) << "and walked back to its start";
}

TEST_F(PlayerLevelTest, WalkingOffTheEdgeEndsAboveSpawn) {
  FPSController* p = Load("desktop");
  ASSERT_NE(p, nullptr);
  Seconds(1);
  Key(bh::Key::D, true);  // the open side of the deck, and then off the field
  float lowest = 0;
  bool caught = false;
  for (int i = 0; i < 60 * 40 && !caught; ++i) {
    Frames(1);
    const float y = p->transform()->position().y;
    caught = lowest < -90 && y > lowest + 50;
    lowest = std::min(lowest, y);
  }
  ASSERT_TRUE(caught) << "lowest " << lowest;
  const vec3 spawn = engine->Find("Spawn")->transform()->position();
  const vec3 at = p->transform()->position();
  EXPECT_LT(glm::length(vec2(at.x - spawn.x, at.z - spawn.z)), 0.2f);
  // 1.3 above "Spawn" the capsule meets the canopy, which pushes it up on top.
  EXPECT_GE(at.y, spawn.y + 1.3f - 0.2f);
}

}  // namespace
}  // namespace bh::test
