/*
 * Checks mesh queries (nearest point, path, path status) against known places in the demo scene,
 * then how the baked mesh is cached, rebuilt and replaced. The fixture loads the scene first, so
 * each TEST_F starts with a mesh already built; the settings test needs no engine. Queries go
 * either through the static NavMesh calls or straight to the navigation system in nav, and after a
 * scene load or a Build they must answer from the new mesh.
 */
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "NavTestBase.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"

namespace bh::test {

using NavMeshTest = NavTest;

TEST(NavBuildSettingsTest, NumbersBeyondAFloatKeepTheDefaults) {
  const NavBuildSettings defaults;
  auto s = NavBuildSettings::FromScene(nlohmann::json::parse(
      R"({"nav": {"tileSize": 1e30, "cellSize": 1e300, "agentRadius": -1e300, "agentHeight": "tall"}})"));
  // 1e30 still fits a float, so it is read and limited to 512; 1e300 does not fit, and text is no
  // number, so those fields keep their defaults.
  EXPECT_EQ(s.tileSize, 512) << "clamped";
  EXPECT_FLOAT_EQ(s.cellSize, defaults.cellSize);
  EXPECT_FLOAT_EQ(s.agentRadius, defaults.agentRadius);
  EXPECT_FLOAT_EQ(s.agentHeight, defaults.agentHeight);
}

TEST_F(NavMeshTest, SamplePositionFindsTheFloorWithinTheRadiusOnly) {
  struct Case {
    vec3 point;
    float radius;
    bool found;
  };
  const Case cases[] = {
      {{5, 0.5f, 5}, 1, true},    // half a unit above the floor
      {{5, 0.9f, 5}, 1, true},
      {{5, 1.5f, 5}, 1, false},   // one and a half above
      {{5, 1.5f, 5}, 2, true},
      {{40, 0, 5}, 1, false},     // beyond the floor's edge
      {{5, 0, 12.5f}, 0.3f, false},  // inside the wall
  };
  for (const Case& c : cases) {
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.point, c.radius, hit), c.found) << c.point.x << "," << c.point.y << "," << c.point.z;
    EXPECT_EQ(hit.hit, c.found);
    if (c.found) {
      EXPECT_NEAR(hit.position.x, c.point.x, 1e-3f);
      EXPECT_NEAR(hit.position.z, c.point.z, 1e-3f);
      EXPECT_NEAR(hit.position.y, 0, 0.15f);
      EXPECT_LE(hit.distance, c.radius);
    }
  }
}

TEST_F(NavMeshTest, PathIntoTheClosedRoomIsPartialAndOpenFloorIsComplete) {
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath(vec3(0, 0, 0), vec3(-20, 0, -20), path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  ASSERT_FALSE(path.corners.empty());
  // The path ends outside the room's walls.
  const vec3 end = path.corners.back();
  // The room is centred on (-20, -20); being over 3.9 from the centre on either axis is enough to
  // be outside, so an end at (-15, -20) passes with 5.
  EXPECT_TRUE(std::abs(end.x + 20) > 3.9f || std::abs(end.z + 20) > 3.9f);

  ASSERT_TRUE(NavMesh::CalculatePath(vec3(0, 0, 0), vec3(-20, 0, 5), path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  EXPECT_NEAR(glm::distance(path.corners.back(), vec3(-20, 0, 5)), 0, 0.15f);

  // Around the wall: more than one leg.
  ASSERT_TRUE(NavMesh::CalculatePath(vec3(0, 0, 10), vec3(0, 0, 15), path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // A straight path has two corners, its start and its end, so a third means at least one bend.
  EXPECT_GT(path.corners.size(), 2u);
}

// Status-only queries are answered from the mesh's linked groups, not by a
// search: over the whole floor, closed room and ramp included, they must say
// what the search says.
TEST_F(NavMeshTest, PathStatusFromTheLinkedGroupsIsTheSearchsAnswer) {
  ASSERT_TRUE(nav->islands().exact()) << "this mesh is small enough for the groups to answer";
  std::vector<vec3> points;
  // Nine steps each way give 81 points; with the one added for the room that is 82, or 6724
  // ordered pairs.
  for (float x = -24; x <= 24; x += 6)
    for (float z = -24; z <= 24; z += 6) points.emplace_back(x, 0, z);
  points.emplace_back(-20, 0, -20);  // inside the closed room
  int partial = 0, complete = 0;
  for (const vec3& from : points)
    for (const vec3& to : points) {
      NavMeshPath full, status;
      const bool found = nav->CalculatePath(from, to, full, true);
      // ASSERT rather than EXPECT stops at the first mismatch, so one disagreement does not print
      // thousands of lines.
      ASSERT_EQ(nav->CalculatePath(from, to, status, false), found) << from.x << " " << from.z << " " << to.x << " " << to.z;
      ASSERT_EQ(status.status, full.status) << from.x << " " << from.z << " " << to.x << " " << to.z;
      partial += found && full.status == NavMeshPathStatus::PathPartial;
      complete += found && full.status == NavMeshPathStatus::PathComplete;
    }
  // Agreement would prove little if only one kind of answer came up, so both must occur.
  EXPECT_GT(partial, 0);
  EXPECT_GT(complete, 0);
}

TEST_F(NavMeshTest, PathToAPointOffTheMeshIsInvalid) {
  NavMeshPath path;
  EXPECT_FALSE(NavMesh::CalculatePath(vec3(0, 0, 0), vec3(100, 0, 0), path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavMeshTest, TheRampIsWalkable) {
  NavMeshHit hit;
  // Halfway up the 15-degree ramp (its top surface is about 1.7 high there).
  ASSERT_TRUE(NavMesh::SamplePosition(vec3(20, 1.8f, 0), 0.5f, hit));
  NavMeshPath path;
  // The sampled point is the goal, so the path has to end on the ramp's surface and not on the
  // floor.
  ASSERT_TRUE(NavMesh::CalculatePath(vec3(20, 0, -10), hit.position, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshTest, BakeIsCachedAndRebuiltWhenTheSceneChanges) {
  EXPECT_FALSE(nav->lastBuildFromCache());
  ASSERT_TRUE(engine->LoadSceneNow("PhysicsDemo"));
  EXPECT_TRUE(nav->lastBuildFromCache());
  NavMeshHit hit;
  // Open floor before; the same question after the rebuild must ask the new mesh.
  ASSERT_TRUE(NavMesh::SamplePosition(vec3(5, 0, 5), 0.5f, hit));
  // A new navigation-static box changes the input: baked afresh.
  GameObject* g = engine->CreateGameObject("Block");
  g->transform()->SetPosition(vec3(5, 0.5f, 5));
  auto* b = g->AddComponent<BoxCollider>();
  b->navigationStatic = true;
  b->size = vec3(2, 1, 2);
  // The settings are unchanged, so only the new box can make the cached mesh unfit.
  ASSERT_TRUE(nav->Build(nav->settings()));
  EXPECT_FALSE(nav->lastBuildFromCache());
  // The block covers 4 to 6 on both axes, so open floor is a full unit away and its top a unit up,
  // both beyond the 0.5 radius.
  EXPECT_FALSE(NavMesh::SamplePosition(vec3(5, 0, 5), 0.5f, hit));  // under the block
}

// Players can reach the cache in their data folder; a damaged one is baked again.
TEST_F(NavMeshTest, DamagedCacheIsBakedAgain) {
  const auto file = engine->saveDir() / "navcache" / "PhysicsDemo.navmesh";
  ASSERT_TRUE(std::filesystem::exists(file));
  const auto size = std::filesystem::file_size(file);
  struct Case { const char* name; std::function<void(std::fstream&)> damage; };
  const Case cases[] = {
      {"flipped tile byte", [&](std::fstream& f) { f.seekp(std::streamoff(size / 2)); f.put('\x5a'); }},
      {"trailing bytes", [](std::fstream& f) { f.seekp(0, std::ios::end); f.write("junk", 4); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(engine->LoadSceneNow("PhysicsDemo"));
    // On the second pass this also proves that the bake after the first damage wrote a good file
    // back.
    ASSERT_TRUE(nav->lastBuildFromCache());
    {
      // Opening for both reading and writing keeps the old contents; the inner scope closes the
      // file, so the damage is written out before the scene loads again.
      std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
      c.damage(f);
    }
    ASSERT_TRUE(engine->LoadSceneNow("PhysicsDemo"));
    EXPECT_FALSE(nav->lastBuildFromCache());
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition(vec3(0, 0, 5), 1, hit));
  }
}

TEST_F(NavMeshTest, ASceneWithoutStaticGeometryHasNoMeshAndAgentsDoNothing) {
  ASSERT_TRUE(engine->LoadSceneNow("Empty"));
  EXPECT_FALSE(nav->hasNavMesh());
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition(vec3(0), 10, hit));
  NavMeshAgent* a = Agent(vec3(0));
  EXPECT_FALSE(a->Warp(vec3(1, 0, 0)));
  Frames(5);
  EXPECT_EQ(a->transform()->position(), vec3(0));
}

TEST_F(NavMeshTest, AgentFarFromTheMeshLogsAndStaysPut) {
  // Capturing starts before the agent is made, so a message logged while it is being added is
  // caught too.
  LogCapture log;
  NavMeshAgent* a = Agent(vec3(100, 0, 100));
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_FALSE(a->SetDestination(vec3(0)));
  Frames(5);
  EXPECT_EQ(a->transform()->position(), vec3(100, 0, 100));
  EXPECT_TRUE(log.Contains("not near the navigation mesh"));
}

}  // namespace bh::test
