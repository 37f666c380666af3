/*
 * Checks how bodies move while the engine steps, and that colliders follow them. A test adds a
 * Rigidbody beside a collider, runs simulated time, then reads the transform back or casts a ray
 * at the place where the collider should now be.
 */
#include "PhysicsTestBase.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace bh::test {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, DynamicBoxFallsAndRestsOnTheFloor) {
  GameObject* crate = Box("Crate", vec3(5, 4, 5), vec3(1));
  crate->AddComponent<Rigidbody>();
  Seconds(0.3);
  // Free fall at 9.81 m/s² covers about 0.44 in 0.3 s, which leaves some slack over the 0.3 asked
  // for.
  EXPECT_LT(crate->transform()->position().y, 4 - 0.3f);
  Seconds(3);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, MadeKinematicAtRunTimeItStopsAndFollowsItsTransform) {
  GameObject* crate = Box("Crate", vec3(5, 6, 5), vec3(1));
  auto* rb = crate->AddComponent<Rigidbody>();
  Seconds(0.4);
  rb->isKinematic = true;
  Frames(1);
  const float y = crate->transform()->position().y;
  Seconds(1);
  EXPECT_FLOAT_EQ(crate->transform()->position().y, y);
  // No frame runs between this move and the ray, so the collider of a kinematic body must follow
  // its transform by the time of the query.
  crate->transform()->SetPosition(vec3(0, 1, -10));
  RaycastHit hit;
  ASSERT_TRUE(physics->Raycast(Ray{vec3(0, 1, -12), vec3(0, 0, 1)}, 10, hit, Layers::kAllMask, false));
  EXPECT_EQ(hit.gameObject(), crate);
}

TEST_F(RigidbodyTest, TriggerBodyFallsThroughAndReportsTheFloor) {
  struct FirstContact : Component {
    int contacts = 0;
    void OnTriggerEnter(Collider&) override {
      // Freezing the coin at the first contact keeps it near the floor. Left falling for the full
      // 2 s it would drop almost 20 units, far below the -0.5 checked at the end.
      if (contacts++ == 0) GetComponent<Rigidbody>()->isKinematic = true;
    }
  };
  GameObject* coin = engine->CreateGameObject("Coin");
  coin->transform()->SetPosition(vec3(3, 2, 3));
  auto* s = coin->AddComponent<SphereCollider>();
  s->radius = 0.2f;
  s->isTrigger = true;
  auto* fc = coin->AddComponent<FirstContact>();
  coin->AddComponent<Rigidbody>();
  Seconds(2);
  EXPECT_EQ(fc->contacts, 1);
  const float y = coin->transform()->position().y;
  EXPECT_LT(y, 0.2f);
  EXPECT_GT(y, -0.5f);
}

TEST_F(RigidbodyTest, VelocityAndGravitySwitch) {
  GameObject* ball = engine->CreateGameObject("Ball");
  ball->transform()->SetPosition(vec3(0, 5, -20));
  ball->AddComponent<SphereCollider>();
  auto* rb = ball->AddComponent<Rigidbody>();
  rb->useGravity = false;
  rb->SetVelocity(vec3(1, 0, 0));
  Seconds(1);
  EXPECT_NEAR(ball->transform()->position().x, 1, 0.05f);
  EXPECT_NEAR(ball->transform()->position().y, 5, 1e-3f);
  EXPECT_NEAR(rb->velocity().x, 1, 1e-3f);
}

TEST_F(RigidbodyTest, MovingPlatformMovesItsCollider) {
  GameObject* platform = engine->Find("Platform");
  const vec3 start = platform->transform()->position();
  Seconds(1);
  const vec3 now = platform->transform()->position();
  EXPECT_NEAR(now.z - start.z, 2, 0.05f);
  RaycastHit hit;
  // The ray starts 5 above where the platform is now, not where it began, so a collider left
  // behind would show up here.
  ASSERT_TRUE(physics->Raycast(Ray{now + vec3(0, 5, 0), vec3(0, -1, 0)}, 10, hit, Layers::kAllMask, false));
  EXPECT_EQ(hit.gameObject(), platform);
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
}

}  // namespace bh::test
