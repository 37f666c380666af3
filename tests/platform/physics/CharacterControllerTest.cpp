#include <cmath>

#include "PhysicsTestBase.h"
#include "platform/physics/Physics.h"

namespace bh::test {

using CharacterControllerTest = PhysicsTest;

// Moves in fixed steps of 1/50 s, as the player does at 50 Hz.
static CollisionFlags MoveFor(CharacterController* cc, vec3 velocity, float seconds) {
  CollisionFlags all = CollisionFlags::None;
  for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5f); ++i) all |= cc->Move(velocity * 0.02f);
  return all;
}

TEST_F(CharacterControllerTest, SlidesAlongAWallHitAtAnAngle) {
  // The wall's near face is at z = 12; walk towards it at 45 degrees.
  CharacterController* cc = Player(vec3(-5, 0, 9));
  const vec3 dir = glm::normalize(vec3(1, 0, 1));
  CollisionFlags all = MoveFor(cc, dir * 4.0f, 2.0f);  // 8 units of intent
  const vec3 p = cc->transform()->position();
  EXPECT_TRUE(HasFlag(all, CollisionFlags::Sides));
  EXPECT_NEAR(p.z, 12 - 0.5f, 0.05f);  // held off by the radius (and skin)
  // Along the wall it keeps going: more than the 3 units it took to reach it.
  EXPECT_GT(p.x, -5 + 4.5f);
  EXPECT_LE(p.x, -5 + 8 * dir.x + 1e-3f);
  EXPECT_NEAR(p.y, 0, 0.05f);
}

TEST_F(CharacterControllerTest, FallsLandsAndReportsGrounded) {
  CharacterController* cc = Player(vec3(5, 3, 0));
  EXPECT_FALSE(cc->isGrounded());
  EXPECT_EQ(cc->Move(vec3(0, -0.1f, 0)), CollisionFlags::None);
  MoveFor(cc, vec3(0, -6.81f, 0), 1.0f);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_EQ(cc->collisionFlags(), CollisionFlags::Below);
  EXPECT_NEAR(cc->transform()->position().y, 0, 0.05f);
  // Standing still with gravity keeps it grounded.
  EXPECT_TRUE(HasFlag(cc->Move(vec3(0, -0.136f, 0)), CollisionFlags::Below));
}

TEST_F(CharacterControllerTest, MoveIntoCeilingReportsAbove) {
  // The ceiling's underside is at y = 3; the capsule's top starts at 2.
  CharacterController* cc = Player(vec3(20, 0, 20));
  CollisionFlags f = cc->Move(vec3(0, 1.5f, 0));
  EXPECT_EQ(f, CollisionFlags::Above);
  EXPECT_NEAR(cc->transform()->position().y, 1.0f, 0.05f);
}

TEST_F(CharacterControllerTest, MoveIntoWallAndFloorCombinesFlags) {
  CharacterController* cc = Player(vec3(0, 0, 11.4f));
  CollisionFlags f = cc->Move(vec3(0, -0.2f, 0.5f));
  EXPECT_TRUE(HasFlag(f, CollisionFlags::Sides));
  EXPECT_TRUE(HasFlag(f, CollisionFlags::Below));
}

TEST_F(CharacterControllerTest, SwitchedOffPassesThroughNothingAndCanBePutAnywhere) {
  CharacterController* cc = Player(vec3(0, 0, 5));
  Engine* e = engine.get();
  (void)e;
  cc->SetEnabled(false);
  // Off: Move does nothing.
  EXPECT_EQ(cc->Move(vec3(0, 0, 3)), CollisionFlags::None);
  EXPECT_EQ(cc->transform()->position(), vec3(0, 0, 5));
  // Off: rays pass through it and a second body walks through it.
  EXPECT_FALSE(Physics::Raycast(vec3(-3, 1, 5), vec3(1, 0, 0), 6));
  CharacterController* other = Player(vec3(-3, 0, 5));
  other->Move(vec3(6, 0, 0));
  EXPECT_NEAR(other->transform()->position().x, 3, 1e-3f);
  // Off: it can be put inside the wall; on again, it is there.
  cc->transform()->SetPosition(vec3(0, 0, 12.5f));
  cc->SetEnabled(true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(vec3(0, 1, 8), vec3(0, 0, 1), 10, hit, Layers::kAllMask));
  EXPECT_EQ(hit.collider, cc);
}

TEST_F(CharacterControllerTest, OnAgainItBlocksOthers) {
  CharacterController* cc = Player(vec3(0, 0, 5));
  CharacterController* other = Player(vec3(-3, 0, 5));
  other->Move(vec3(6, 0, 0));
  EXPECT_NEAR(other->transform()->position().x, -1, 0.05f);  // two radii short
  EXPECT_TRUE(HasFlag(other->collisionFlags(), CollisionFlags::Sides));
  (void)cc;
}

TEST_F(CharacterControllerTest, ClimbsAStepButNotAWall) {
  Box("Step", vec3(0, 0.1f, -15), vec3(4, 0.2f, 2));  // 0.2 high, under the 0.3 step offset
  Box("Block", vec3(8, 0.5f, -15), vec3(4, 1, 2));    // 1 high
  CharacterController* cc = Player(vec3(0, 0, -17.5f));
  MoveFor(cc, vec3(0, -6.81f, 0), 0.1f);
  MoveFor(cc, vec3(0, -6.81f, 2), 1.5f);
  EXPECT_NEAR(cc->transform()->position().y, 0.2f, 0.05f);
  EXPECT_TRUE(cc->isGrounded());
  CharacterController* blocked = Player(vec3(8, 0, -17.5f));
  MoveFor(blocked, vec3(0, -6.81f, 0), 0.1f);
  MoveFor(blocked, vec3(0, -6.81f, 2), 1.5f);
  EXPECT_NEAR(blocked->transform()->position().y, 0, 0.05f);
  EXPECT_LT(blocked->transform()->position().z, -16.4f);
}

TEST_F(CharacterControllerTest, WalksUpTheRampButNotASteepOne) {
  CharacterController* cc = Player(vec3(20, 0, -8));
  MoveFor(cc, vec3(0, -6.81f, 3), 4.0f);
  EXPECT_GT(cc->transform()->position().y, 1.5f);  // 15 degrees: walkable
  GameObject* steep = Box("Steep", vec3(-20, 1.5f, 10), vec3(4, 0.4f, 8));
  steep->transform()->SetEulerAngles(vec3(-60, 0, 0));
  CharacterController* c2 = Player(vec3(-20, 0, 5));
  MoveFor(c2, vec3(0, -6.81f, 3), 3.0f);
  EXPECT_LT(c2->transform()->position().y, 0.5f);
}

TEST_F(CharacterControllerTest, VelocityIsTheLastMovePerSecond) {
  CharacterController* cc = Player(vec3(0, 0, 0));
  engine->time().deltaTime = 0.02f;
  cc->Move(vec3(0.04f, 0, 0));
  EXPECT_NEAR(cc->velocity().x, 2.0f, 1e-3f);
}

}  // namespace bh::test
