// Exact ray tests against capsules and boxes (the fast path of ray casts), and
// casts through the world that Bullet's iterative test used to get wrong.
#include <cmath>

#include "PhysicsTestBase.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ColliderBody.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RayQuery.h"
#include "platform/physics/SphereCollider.h"
#include "platform/core/Random.h"

namespace bh::test {
namespace {

using Entry = RayQuery::Entry;

struct ShapeCase {
  const char* what;
  bool capsule;  // else a box of half extents (1, 1.5, 1)
  btVector3 origin, dir;
  btScalar maxT;
  Entry entry;
  btScalar t;
  btVector3 normal;
};

TEST(RayQueryShapes, CapsulesAndBoxes) {
  const btScalar s = std::sqrt(btScalar(0.5));
  const ShapeCase cases[] = {
      // Capsule: radius 0.5, straight part +-0.5 along y.
      {"capsule side", true, {-3, 0.2f, 0}, {1, 0, 0}, 10, Entry::Hit, 2.5f, {-1, 0, 0}},
      {"capsule end along its axis", true, {0, 5, 0}, {0, -1, 0}, 10, Entry::Hit, 4, {0, 1, 0}},
      {"capsule rounded end from the side", true, {-3, 0.9f, 0}, {1, 0, 0}, 10, Entry::Hit,
       3 - std::sqrt(btScalar(0.25 - 0.16)), {-std::sqrt(btScalar(0.09)) / 0.5f, 0.8f, 0}},
      {"capsule passed over", true, {-3, 1.01f, 0}, {1, 0, 0}, 10, Entry::Miss, 0, {0, 0, 0}},
      {"capsule out of reach", true, {-3, 0, 0}, {1, 0, 0}, 2, Entry::Miss, 0, {0, 0, 0}},
      {"capsule from inside", true, {0.1f, 0.7f, 0}, {1, 0, 0}, 10, Entry::Inside, 0, {0, 0, 0}},
      // Box.
      {"box face", false, {-5, 0, 0}, {1, 0, 0}, 10, Entry::Hit, 4, {-1, 0, 0}},
      {"box top", false, {0.5f, 4, 0.5f}, {0, -1, 0}, 10, Entry::Hit, 2.5f, {0, 1, 0}},
      {"box edge on", false, {-2, 0, -2}, {s, 0, s}, 10, Entry::Hit, std::sqrt(btScalar(2)), {-1, 0, 0}},
      {"box missed beside an edge", false, {-2, 0, -1.9f}, {s, 0, -s}, 10, Entry::Miss, 0, {0, 0, 0}},
      {"box parallel outside", false, {-5, 1.6f, 0}, {1, 0, 0}, 10, Entry::Miss, 0, {0, 0, 0}},
      {"box from inside", false, {0, 1, 0}, {1, 0, 0}, 10, Entry::Inside, 0, {0, 0, 0}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.what);
    const RayQuery::Result r = c.capsule ? RayQuery::Capsule(c.origin, c.dir, c.maxT, 0.5f, 0.5f, 1)
                                         : RayQuery::Box(c.origin, c.dir, c.maxT, btVector3(1, 1.5f, 1));
    ASSERT_EQ(r.entry, c.entry);
    if (c.entry != Entry::Hit) continue;
    EXPECT_NEAR(r.t, c.t, 1e-4f);
    // Edge-on hits may name either face.
    if (std::string(c.what) == "box edge on") continue;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(r.normal[i], c.normal[i], 1e-4f) << "axis " << i;
  }
}

using RayQueryWorld = PhysicsTest;

// Bullet's iterative cast reported this box hit although the ray passes it
// about 0.3 m away (an agent then "saw" a wall instead of the player).
TEST_F(RayQueryWorld, RayPassingClearOfABoxCornerDoesNotHitIt) {
  // Far from the demo scene's own colliders.
  const vec3 away(200, 0, 0);
  Box("Pillar", away + vec3(15, 1.5f, 10), vec3(2, 3, 2));
  GameObject* target = engine->CreateGameObject("Target");
  target->transform()->SetPosition(away + vec3(15.7331f, 1.2f, 12.3722f));
  target->AddComponent<CapsuleCollider>();
  const vec3 from = away + vec3(25.9264f, 1.5f, -29.0901f), to = away + vec3(15.7331f, 1.21728f, 12.3722f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(from, glm::normalize(to - from), glm::distance(from, to), hit));
  EXPECT_EQ(hit.gameObject()->name(), "Target");
}

// A capsule met side-on, end-on and through its rounded end; a ray that
// grazes the surface still goes to Bullet, and agrees with the exact answer.
TEST_F(RayQueryWorld, CapsuleHitsMatchTheShape) {
  GameObject* g = engine->CreateGameObject("Post");
  g->transform()->SetPosition(vec3(200, 2, 30));
  g->AddComponent<CapsuleCollider>();  // radius 0.5, height 2
  struct Case {
    vec3 from, dir;
    bool hit;
    float distance;  // a grazing ray gets Bullet's answer, good to a few centimetres
  } cases[] = {
      {{197, 2, 30}, {1, 0, 0}, true, 2.5f},
      {{200, 6, 30}, {0, -1, 0}, true, 3},
      {{197, 2, 30.499f}, {1, 0, 0}, true, 3 - std::sqrt(0.25f - 0.499f * 0.499f)},
      {{197, 2, 30.51f}, {1, 0, 0}, false, 0},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool got = Physics::Raycast(c.from, c.dir, 10, hit);
    EXPECT_EQ(got, c.hit) << c.from.z;
    if (got && c.hit) {
      EXPECT_NEAR(hit.distance, c.distance, 0.05f) << c.from.z;
    }
  }
}

// The closest hit, skipping hits at the very start as casts do.
struct Closest : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    if (r.m_hitFraction <= 0) return m_closestHitFraction;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

// A cluttered yard of boxes (some turned), capsules and balls: seeded rays of
// every length, many starting inside a shape or skimming one, find the hit
// that testing every box along the whole ray finds, although the cast skips
// whatever lies behind its closest hit.
TEST_F(RayQueryWorld, NearestFirstWalkFindsBulletsClosestHit) {
  const vec3 yard(300, 0, 300);
  Random rng(7);
  auto at = [&](float spread) { return yard + vec3(rng.Range(-spread, spread), rng.Range(0.0f, 6.0f), rng.Range(-spread, spread)); };
  for (int i = 0; i < 150; ++i) {
    GameObject* g = engine->CreateGameObject("Thing" + std::to_string(i));
    g->transform()->SetPosition(at(20));
    if (i % 3 == 0) {
      g->transform()->SetRotation(glm::angleAxis(rng.Range(0.0f, 3.0f), glm::normalize(vec3(rng.value(), 1, rng.value()))));
      g->AddComponent<BoxCollider>()->size = vec3(rng.Range(0.2f, 4.0f), rng.Range(0.2f, 3.0f), rng.Range(0.2f, 4.0f));
    } else if (i % 3 == 1) {
      g->AddComponent<CapsuleCollider>();
    } else {
      g->AddComponent<SphereCollider>()->radius = rng.Range(0.1f, 1.5f);
    }
  }
  physics->SyncTransforms();
  int hits = 0;
  for (int i = 0; i < 3000; ++i) {
    const vec3 from = at(24), to = i % 2 ? at(24) : from + glm::normalize(at(24) - from) * rng.Range(0.1f, 3.0f);
    SCOPED_TRACE(testing::Message() << "ray " << i);
    RaycastHit hit;
    const bool ours = Physics::Raycast(from, to - from, glm::distance(from, to), hit);
    Closest ref(ToBt(from), ToBt(to));
    RayQuery::CastPastEveryBox(physics->world(), ToBt(from), ToBt(to), ref);
    ASSERT_EQ(ours, ref.hasHit());
    if (!ours) continue;
    ++hits;
    const float refDistance = ref.m_closestHitFraction * glm::distance(from, to);
    // A ray skimming a shape gets Bullet's iterative answer, whose entry point
    // along the long shallow chord moves with the order of the tests; two
    // shapes met within a graze of each other may come out either way.
    if (hit.collider == ColliderOf(ref.m_collisionObject)) continue;
    EXPECT_NEAR(hit.distance, refDistance, RayQuery::kGraze);
  }
  EXPECT_GT(hits, 500);  // the yard is full enough to test something
}

}  // namespace
}  // namespace bh::test
