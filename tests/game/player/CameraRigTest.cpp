/*
 * Checks where the player's camera sits: behind the body in third person (state 0) or at the head
 * in first person (state 1). The setting, a collider met by the probe and the desktop device each
 * move it to first person. Tests build the world, then the player, wait out the one-second start
 * sequence where it matters, and read the static state and the camera's local position.
 */
#include "PlayerTestSupport.h"
#include "platform/physics/SphereCollider.h"

namespace bh::test {
namespace {

class CameraRigTest : public PlayerTest {
 protected:
  MainCameraCollider* Rig() { return MainCameraCollider::instance.Get(); }
  vec3 CamLocal() { return Rig()->_Camera->transform()->localPosition(); }
  static constexpr vec3 kThird{0, 1.6f, -1};
  static constexpr vec3 kFirst{0, 1.2f, 0.1f};
};

TEST_F(CameraRigTest, MobileSettlesInThirdPersonAfterOneSecond) {
  World();
  Player();
  EventCounter* show = Count("skinShowHead");
  Seconds(0.9);
  EXPECT_EQ(show->count, 0) << "idle until the start sequence";
  Seconds(0.3);
  EXPECT_EQ(MainCameraCollider::_State, 0);
  EXPECT_LT(glm::distance(CamLocal(), kThird), 1e-4f);
  int before = show->count;
  Frames(20);
  // One raise in every second frame gives 10 in 20 frames; the margin of 1 covers which of the two
  // frames the count starts on.
  EXPECT_NEAR(show->count - before, 10, 1) << "the third-person move restarts every other frame";
}

TEST_F(CameraRigTest, FirstPersonSettingSlidesThereAndHidesTheHeadOnce) {
  World();
  Player();
  Seconds(1.5);
  EventCounter* hide = Count("skinHideHead");
  StaticS::_Setup_FPS_view = 1;
  // From (0, 1.6, -1) to (0, 1.2, 0.1) is sqrt(0.16 + 1.21) = 1.17 units, or 0.195 s at 6 per
  // second: 0.15 s is still on the way, 0.3 s is past the end.
  Seconds(0.15);
  EXPECT_EQ(MainCameraCollider::_State, 0) << "still sliding (1.17 units at 6 per second)";
  Seconds(0.15);
  EXPECT_EQ(MainCameraCollider::_State, 1);
  EXPECT_LT(glm::distance(CamLocal(), kFirst), 1e-4f);
  Seconds(1);
  EXPECT_EQ(hide->count, 1);
}

TEST_F(CameraRigTest, WallInTheProbeMeansFirstPersonUntilItLeaves) {
  World();
  FPSController* p = Player();
  Seconds(1.5);
  ASSERT_EQ(MainCameraCollider::_State, 0);
  // A low roof that both camera spots touch (not the body), then taken away.
  GameObject* wall = Box("Roof", p->transform()->position() + vec3(0, 1.95f, -0.5f), vec3(2, 1, 2.4f));
  Seconds(1.0);
  EXPECT_EQ(MainCameraCollider::_State, 1);
  EXPECT_TRUE(Rig()->_ProcessFirst);
  Seconds(1);
  EXPECT_EQ(MainCameraCollider::_State, 1) << "the toggling probe keeps seeing the wall";
  engine->Destroy(wall);
  Seconds(0.7);
  EXPECT_EQ(MainCameraCollider::_State, 1) << "three probe toggles must pass first";
  Seconds(1.8);
  EXPECT_EQ(MainCameraCollider::_State, 0);
  EXPECT_LT(glm::distance(CamLocal(), kThird), 1e-4f);
}

TEST_F(CameraRigTest, PlayerTaggedCollidersNeverCount) {
  World();
  FPSController* p = Player();
  Seconds(1.5);
  GameObject* other = Box("OtherPlayer", p->transform()->position() + vec3(0, 1.5f, -1.4f), vec3(4, 3, 0.4f));
  // Tagged before the next frame runs, so the probe never meets the box untagged.
  other->SetTag("Player");
  Seconds(1.5);
  EXPECT_EQ(MainCameraCollider::_State, 0);
}

TEST_F(CameraRigTest, DesktopIsLockedInFirstPersonFromTheStart) {
  // Must come before Player(): the state is already checked after the player's first frame.
  StaticS::_Device = "desktop";
  World();
  Player();
  EXPECT_EQ(MainCameraCollider::_State, 1);
  EXPECT_LT(glm::distance(CamLocal(), kFirst), 1e-4f);
  EXPECT_FALSE(Rig()->_Camera3Dvalue);
  StaticS::_Setup_FPS_view = 0;
  Seconds(4);
  EXPECT_EQ(MainCameraCollider::_State, 1);
  EXPECT_LT(glm::distance(CamLocal(), kFirst), 1e-4f);
}

TEST_F(CameraRigTest, DestroyedRigResetsTheState) {
  StaticS::_Device = "desktop";
  World();
  Player();
  ASSERT_EQ(MainCameraCollider::_State, 1);
  engine->Destroy(Rig()->gameObject());
  Frames(1);
  // The state is static and outlives the rig; without the reset the next rig would begin with the
  // old view.
  EXPECT_EQ(MainCameraCollider::_State, 0);
}

}  // namespace
}  // namespace bh::test
