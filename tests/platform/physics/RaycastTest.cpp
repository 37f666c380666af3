#include "PhysicsTestBase.h"
#include "platform/physics/Physics.h"

namespace bh::test {

using RaycastTest = PhysicsTest;

TEST_F(RaycastTest, SkipsIgnoreRaycastAndReturnsTheNearestOfTwoHits) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(vec3(0, 1, -12), vec3(0, 0, 1), 100, hit));
  EXPECT_EQ(hit.gameObject()->name(), "NearPanel");
  EXPECT_NEAR(hit.distance, 5.9f, 1e-3f);
  EXPECT_NEAR(hit.point.z, -6.1f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

TEST_F(RaycastTest, AllLayersMaskHitsTheIgnoredPanel) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(vec3(0, 1, -12), vec3(0, 0, 1), 100, hit, Layers::kAllMask));
  EXPECT_EQ(hit.gameObject()->name(), "IgnoredPanel");
}

TEST_F(RaycastTest, StopsAtMaxDistance) {
  EXPECT_FALSE(Physics::Raycast(vec3(0, 1, -12), vec3(0, 0, 1), 5.8f));
  EXPECT_TRUE(Physics::Raycast(vec3(0, 1, -12), vec3(0, 0, 1), 6.0f));
}

TEST_F(RaycastTest, TriggersOnlyWhenAsked) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(vec3(-10, 1, -5), vec3(0, 0, 1), 10, hit, Layers::kAllMask, true));
  EXPECT_EQ(hit.gameObject()->name(), "TriggerZone");
  EXPECT_FALSE(Physics::Raycast(vec3(-10, 1, -5), vec3(0, 0, 1), 10, hit));
}

TEST_F(RaycastTest, RayStartingInsideAColliderDoesNotHitIt) {
  RaycastHit hit;
  // From inside the near panel towards the far one.
  ASSERT_TRUE(Physics::Raycast(vec3(0, 1, -6), vec3(0, 0, 1), 10, hit));
  EXPECT_EQ(hit.gameObject()->name(), "FarPanel");
}

TEST_F(RaycastTest, FollowsMovedAndDisabledColliders) {
  GameObject* near = engine->Find("NearPanel");
  near->transform()->SetPosition(vec3(5, 1, -6));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(vec3(0, 1, -12), vec3(0, 0, 1), 100, hit));
  EXPECT_EQ(hit.gameObject()->name(), "FarPanel");
  near->transform()->SetPosition(vec3(0, 1, -6));
  engine->Find("FarPanel")->GetComponent<Collider>()->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(vec3(0, 1, -12), vec3(0, 0, 1), 100, hit));
  EXPECT_EQ(hit.gameObject()->name(), "NearPanel");
  near->SetActive(false);
  ASSERT_TRUE(Physics::Raycast(vec3(0, 1, -12), vec3(0, 0, 1), 100, hit));
  EXPECT_NE(hit.gameObject()->name(), "NearPanel");
}

TEST_F(RaycastTest, ZeroDirectionFindsNothing) { EXPECT_FALSE(Physics::Raycast(vec3(0, 1, -12), vec3(0), 100)); }

}  // namespace bh::test
