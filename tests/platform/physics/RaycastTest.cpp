/*
 * Casts rays at the demo scene's panels and trigger zone, and at boxes and meshes the tests add,
 * and checks which object is met and how far away. The expected distances come from box faces:
 * half a box's depth before its centre. Where objects are moved, reparented or switched off, the
 * next cast follows with no step in between, so Raycast itself has to notice the change. Writes to
 * a box's shape fields are checked after a physics step instead, together with the ids of the
 * Bullet bodies, which tell whose body was rebuilt.
 */
#include <functional>

#include "PhysicsTestBase.h"
#include "platform/physics/ColliderBody.h"
#include "platform/physics/Physics.h"

namespace bh::test {

using RaycastTest = PhysicsTest;

// The near panel's front face is at z = -6.1, so from z = -12 the distance is 5.9, and the normal
// points back towards the start of the ray.
TEST_F(RaycastTest, SkipsIgnoreRaycastAndReturnsTheNearestOfTwoHits) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(vec3(0, 1, -12), vec3(0, 0, 1), 100, hit));
  EXPECT_EQ(hit.gameObject()->name(), "NearPanel");
  EXPECT_NEAR(hit.distance, 5.9f, 1e-3f);
  EXPECT_NEAR(hit.point.z, -6.1f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

// IgnoredPanel stands before NearPanel on the same ray, so once the mask lets it through it
// becomes the closest hit.
TEST_F(RaycastTest, AllLayersMaskHitsTheIgnoredPanel) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(vec3(0, 1, -12), vec3(0, 0, 1), 100, hit, Layers::kAllMask));
  EXPECT_EQ(hit.gameObject()->name(), "IgnoredPanel");
}

TEST_F(RaycastTest, StopsAtMaxDistance) {
  // The face is 5.9 away: a reach of 5.8 ends just short of it, one of 6.0 ends inside the panel.
  EXPECT_FALSE(Physics::Raycast(vec3(0, 1, -12), vec3(0, 0, 1), 5.8f));
  EXPECT_TRUE(Physics::Raycast(vec3(0, 1, -12), vec3(0, 0, 1), 6.0f));
}

TEST_F(RaycastTest, TriggersOnlyWhenAsked) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(vec3(-10, 1, -5), vec3(0, 0, 1), 10, hit, Layers::kAllMask, true));
  EXPECT_EQ(hit.gameObject()->name(), "TriggerZone");
  // With the default mask and trigger setting the same ray must pass through the zone and meet
  // nothing else within 10.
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
  // FarPanel is still disabled here, so the ray has to reach something beyond both panels; which
  // object that is doesn't matter.
  near->SetActive(false);
  ASSERT_TRUE(Physics::Raycast(vec3(0, 1, -12), vec3(0, 0, 1), 100, hit));
  EXPECT_NE(hit.gameObject()->name(), "NearPanel");
}

// Rays see a collider where its parents put it: moved with its parent, and
// with a parent it was moved under later, with no physics step in between.
TEST_F(RaycastTest, FollowsCollidersMovedByTheirParents) {
  GameObject* holder = engine->CreateGameObject("Holder");
  holder->transform()->SetPosition(vec3(100, 0, 0));
  GameObject* post = Box("Post", vec3(100, 1, 5), vec3(1, 2, 1));
  post->transform()->SetParent(holder->transform());
  GameObject* cart = engine->CreateGameObject("Cart");  // carries nothing yet
  cart->transform()->SetPosition(vec3(100, 0, 0));
  const vec3 from(100, 1, 0), along(0, 0, 1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(from, along, 20, hit));
  // The post is 1 deep, so its near face is at 5 - 0.5 = 4.5. Moving the holder by 3 takes it to
  // 7.5, and moving the cart by -2 later brings it to 5.5.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  holder->transform()->SetPosition(vec3(100, 0, 3));
  ASSERT_TRUE(Physics::Raycast(from, along, 20, hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
  post->transform()->SetParent(cart->transform());
  ASSERT_TRUE(Physics::Raycast(from, along, 20, hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);  // the world pose stays
  cart->transform()->SetPosition(vec3(100, 0, -2));
  ASSERT_TRUE(Physics::Raycast(from, along, 20, hit));
  EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
}

// Bullet numbers every broadphase entry it makes: a rebuilt body gets a new number.
static int BodyId(const Collider& c) { return c.body()->object->getBroadphaseHandle()->getUid(); }

// Shape fields are plain fields: a write lands at the next step, and only the
// collider written to gets a new Bullet body.
TEST_F(RaycastTest, ShapeFieldWritesLandAtTheNextStepAndRebuildOnlyThatCollider) {
  struct Case {
    const char* write;
    std::function<void(BoxCollider&)> apply;
    float distance;  // along the ray after the step, < 0 for no hit
    bool rebuilt;
  };
  // The centre stays at z = 5. A depth of 3 puts the near face at 5 - 1.5 = 3.5, writing the size
  // it already had must keep the body, and a trigger is passed over by a cast that doesn't ask for
  // triggers, hence -1.
  const std::vector<Case> cases = {
      {"deeper box", [](BoxCollider& b) { b.size = vec3(1, 2, 3); }, 3.5f, true},
      {"same size again", [](BoxCollider& b) { b.size = vec3(1, 2, 1); }, 4.5f, false},
      {"made a trigger", [](BoxCollider& b) { b.isTrigger = true; }, -1, true},
  };
  for (const Case& c : cases) {
    GameObject* post = Box("Post", vec3(100, 1, 5), vec3(1, 2, 1));
    GameObject* still = Box("Still", vec3(104, 1, 5), vec3(1, 2, 1));
    physics->FixedStep(1.0f / 50);
    auto* box = post->GetComponent<BoxCollider>();
    const auto* stillBox = still->GetComponent<BoxCollider>();
    ASSERT_TRUE(box->body() && stillBox->body()) << c.write;
    const int before = BodyId(*box), stillBefore = BodyId(*stillBox);
    c.apply(*box);
    physics->FixedStep(1.0f / 50);
    // Fails both ways: when a needed rebuild is missing and when writing an equal size causes one.
    EXPECT_EQ(BodyId(*box) != before, c.rebuilt) << c.write;
    EXPECT_EQ(BodyId(*stillBox), stillBefore) << c.write << ": untouched collider rebuilt";
    RaycastHit hit;
    const bool hits = Physics::Raycast(vec3(100, 1, 0), vec3(0, 0, 1), 20, hit);
    EXPECT_EQ(hits, c.distance >= 0) << c.write;
    if (hits && c.distance >= 0) EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.write;
    // The next case puts its boxes at the same spots, where a post left behind would stop its ray.
    Remove(post);
    Remove(still);
    engine->Step(1.0f / 60);
  }
}

TEST_F(RaycastTest, ZeroDirectionFindsNothing) { EXPECT_FALSE(Physics::Raycast(vec3(0, 1, -12), vec3(0), 100)); }

}  // namespace bh::test

#include "platform/physics/MeshCollider.h"
#include "platform/physics/ShapeMeshes.h"
#include "platform/render/Model.h"

namespace bh::test {

TEST_F(RaycastTest, MeshColliderFromPrimitiveModelAndCode) {
  struct Case {
    std::string name;
    std::function<void(MeshCollider*)> setup;
    bool hits;
  };
  const Case cases[] = {
      {"primitive", [](MeshCollider* m) { m->mesh = "Cube"; }, true},
      {"model", [this](MeshCollider* m) { m->model = engine->resources().Load<Model>("Models/Character"); m->meshIndex = -1; }, true},
      {"code", [](MeshCollider* m) { m->SetMesh(ShapeMeshes::Box(vec3(0), vec3(1))); }, true},
      {"unknown", [](MeshCollider* m) { m->mesh = "Teapot"; }, false},
  };
  for (const Case& c : cases) {
    GameObject* g = engine->CreateGameObject("Mesh");
    g->transform()->SetPosition(vec3(10, 0.5f, -10));
    c.setup(g->AddComponent<MeshCollider>());
    RaycastHit hit;
    // The ray goes on down to y = -10 and may meet something below the object, so a hit counts
    // only if it is on g itself. The unknown mesh name may thus end in a miss or in a hit on
    // something else.
    const bool got = Physics::Raycast(vec3(10, 10, -10), vec3(0, -1, 0), 20, hit) && hit.gameObject() == g;
    EXPECT_EQ(got, c.hits) << c.name;
    engine->Destroy(g);
    Frames(1);
  }
}

}  // namespace bh::test
