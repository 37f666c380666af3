/*
 * Walks navigation agents through the demo scene in simulated time and checks their speed, facing,
 * path state and resting place. The fixture loads the scene and finds the navigation system, Agent
 * places a new object before adding the agent component, and the tests then give orders and step
 * the engine. State such as isStopped changes with the order itself, but movement shows only after
 * frames have run, so the tests step between an order and a check on walking.
 */
#include "NavTestBase.h"

namespace bh::test {

using NavMeshAgentTest = NavTest;

TEST_F(NavMeshAgentTest, ReachesADestinationTwentyUnitsAwayInAboutFiveSevenSeconds) {
  NavMeshAgent* a = Agent(vec3(-20, 0, 5));
  const vec3 target(0, 0, 5);
  ASSERT_TRUE(a->SetDestination(target));
  // SecondsUntil gives -1 when the ten seconds run out, so the lower bound below also fails an
  // agent that never arrives.
  const double t = SecondsUntil([&] { return Flat(a->transform()->position(), target) < 0.05f; }, 10);
  // 20 / 3.5 = 5.71 s at full speed, plus a little to speed up and brake.
  EXPECT_GT(t, 5.7);
  EXPECT_LT(t, 6.3);
  Seconds(0.5);
  EXPECT_NEAR(Flat(a->transform()->position(), target), 0, 0.01f);
  EXPECT_NEAR(a->remainingDistance(), 0, 0.01f);
  EXPECT_NEAR(glm::length(a->velocity()), 0, 1e-3f);
}

TEST_F(NavMeshAgentTest, MovesAtItsSpeedAndFacesWhereItGoes) {
  NavMeshAgent* a = Agent(vec3(-20, 0, 5));
  a->SetDestination(vec3(0, 0, 5));
  EXPECT_TRUE(a->pathPending());
  Seconds(2);
  EXPECT_FALSE(a->pathPending());
  EXPECT_TRUE(a->hasPath());
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
  EXPECT_NEAR(glm::length(a->velocity()), 3.5f, 0.05f);
  // The route is a straight line, so what is left must be 20 minus the ground covered: after 7
  // units, 13.
  EXPECT_NEAR(a->remainingDistance(), 20 - Flat(a->transform()->position(), vec3(-20, 0, 5)), 0.05f);
  EXPECT_GT(glm::dot(a->transform()->forward(), vec3(1, 0, 0)), 0.99f);
  // Speed can change on the way.
  a->speed = 1;
  Seconds(1);
  EXPECT_NEAR(glm::length(a->velocity()), 1, 0.05f);
}

// A chaser names a new spot every frame, close by or across the room; the path
// follows either way and the agent arrives where the last one was.
TEST_F(NavMeshAgentTest, DestinationMovedEveryFrameIsFollowedToTheEnd) {
  NavMeshAgent* a = Agent(vec3(-20, 0, 5));
  vec3 target(-5, 0, 5);
  for (int frame = 0; frame < 240; ++frame) {
    // The target creeps 120 times 0.02, from x = -5 to -2.6, at 1.2 units a second, slower than
    // the agent. At frame 120 it jumps some ten units to z = -5, and from then on the same point
    // is set again each frame, which must not hold up the walk.
    target.x += frame < 120 ? 0.02f : 0;
    if (frame == 120) target = vec3(-5, 0, -5);
    a->SetDestination(target);
    Seconds(1.0 / 60);
  }
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
  EXPECT_NEAR(Flat(a->destination(), target), 0, 0.01f);
  SecondsUntil([&] { return Flat(a->transform()->position(), target) < 0.05f; }, 10);
  EXPECT_NEAR(Flat(a->transform()->position(), target), 0, 0.05f);
}

TEST_F(NavMeshAgentTest, WarpPutsTheAgentExactlyAtThePoint) {
  NavMeshAgent* a = Agent(vec3(-20, 0, 5));
  a->SetDestination(vec3(0, 0, 5));
  Seconds(1);
  // Uneven fractions and a height just off the floor make any snapping to the mesh visible, as the
  // comparison below is exact.
  const vec3 p(7.25f, 0.02f, -3.5f);
  ASSERT_TRUE(a->Warp(p));
  EXPECT_EQ(a->transform()->position(), p);
  EXPECT_FALSE(a->hasPath());
  Seconds(1);
  EXPECT_EQ(a->transform()->position(), p);
  EXPECT_FALSE(a->Warp(vec3(100, 0, 100)));  // off the mesh: stays
  EXPECT_EQ(a->transform()->position(), p);
}

TEST_F(NavMeshAgentTest, TeleportIdiomLeavesItStoppedThenANewDestinationMovesIt) {
  NavMeshAgent* a = Agent(vec3(-20, 0, 5));
  a->SetDestination(vec3(0, 0, 5));
  Seconds(1);
  // Stop, clear, warp, then the point itself as destination: it stays.
  const vec3 p(-10, 0, -5);
  a->isStopped = true;
  a->ResetPath();
  a->Warp(p);
  a->SetDestination(p);
  EXPECT_TRUE(a->isStopped);
  Seconds(1);
  EXPECT_EQ(a->transform()->position(), p);
  // A destination elsewhere resumes it.
  a->SetDestination(vec3(-10, 0, 5));
  EXPECT_FALSE(a->isStopped);
  Seconds(1);
  EXPECT_GT(a->transform()->position().z, -5 + 2);
}

// Characters halt on the spot between a teleport and their next walk; an
// agent floating above its feet (baseOffset) halts at its own position too.
TEST_F(NavMeshAgentTest, AfterAStopOrAWarpOnlyADestinationElsewhereResumes) {
  struct Case { const char* name; float baseOffset; bool warp; };
  for (Case c : {Case{"stop", 0, false}, Case{"warp", 0, true}, Case{"raised warp", 0.5f, true}}) {
    SCOPED_TRACE(c.name);
    NavMeshAgent* a = Agent(vec3(-20, 0, 5), c.name);
    a->baseOffset = c.baseOffset;
    a->SetDestination(vec3(0, 0, 5));
    Seconds(1);
    a->isStopped = true;
    // A raised agent's object sits baseOffset above the mesh, so its warp point is (-10, 0.5, -5).
    // The halts below then name a point half a unit over the feet, which must still count as the
    // spot it stands on.
    const vec3 p = c.warp ? vec3(-10, c.baseOffset, -5) : a->transform()->position();
    if (c.warp) {
      a->ResetPath();
      ASSERT_TRUE(a->Warp(p));
    }
    for (int i = 0; i < 30; ++i) {  // halting on the spot every frame
      a->SetDestination(a->transform()->position());
      Frames(1);
    }
    EXPECT_TRUE(a->isStopped);
    EXPECT_LT(Flat(a->transform()->position(), p), 1e-3f);
    a->SetDestination(p + vec3(0, 0, 8));
    EXPECT_FALSE(a->isStopped);
    Seconds(1);
    EXPECT_GT(a->transform()->position().z, p.z + 2);
    a->gameObject()->SetActive(false);
  }
}

TEST_F(NavMeshAgentTest, StoppedAgentHaltsAndKeepsItsPath) {
  NavMeshAgent* a = Agent(vec3(-20, 0, 5));
  a->SetDestination(vec3(0, 0, 5));
  Seconds(1);
  a->isStopped = true;
  Frames(1);
  const vec3 at = a->transform()->position();
  Seconds(1);
  EXPECT_NEAR(glm::distance(a->transform()->position(), at), 0, 1e-3f);
  EXPECT_TRUE(a->hasPath());
  a->isStopped = false;
  Seconds(1);
  // Clearing isStopped is enough to resume, with no new SetDestination, because the path was kept.
  EXPECT_GT(a->transform()->position().x, at.x + 2);
}

TEST_F(NavMeshAgentTest, ResetPathStopsTheWalk) {
  NavMeshAgent* a = Agent(vec3(-20, 0, 5));
  a->SetDestination(vec3(0, 0, 5));
  Seconds(1);
  a->ResetPath();
  EXPECT_FALSE(a->hasPath());
  // isStopped is not used here; the agent gets a second to come to rest before its place is
  // recorded.
  Seconds(1);
  const vec3 at = a->transform()->position();
  Seconds(1);
  EXPECT_NEAR(glm::distance(a->transform()->position(), at), 0, 1e-3f);
}

TEST_F(NavMeshAgentTest, CalculatePathLeavesTheAgentsOwnPathAlone) {
  NavMeshAgent* a = Agent(vec3(-20, 0, 5));
  a->SetDestination(vec3(0, 0, 5));
  Seconds(0.5);
  NavMeshPath path;
  ASSERT_TRUE(a->CalculatePath(vec3(-20, 0, -20), path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  ASSERT_TRUE(a->CalculatePath(vec3(10, 0, -10), path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  EXPECT_NEAR(Flat(a->destination(), vec3(0, 0, 5)), 0, 1e-3f);
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
  const double t = SecondsUntil([&] { return Flat(a->transform()->position(), vec3(0, 0, 5)) < 0.05f; }, 10);
  EXPECT_GT(t, 0);
}

// The status-only search answers as the full one does, corners aside.
TEST_F(NavMeshAgentTest, PathStatusAloneAgreesWithTheFullPath) {
  NavMeshAgent* a = Agent(vec3(-20, 0, 5));
  Seconds(0.1);
  // In turn: inside the closed room, open floor, behind the wall, and far off the mesh, so that
  // partial, complete and failed searches are each compared.
  const vec3 targets[] = {{-20, 0, -20}, {10, 0, -10}, {0, 0, 15}, {500, 0, 500}};
  for (const vec3& target : targets) {
    SCOPED_TRACE(testing::Message() << target.x << " " << target.z);
    NavMeshPath full, status;
    status.corners.push_back(vec3(1));  // left over from an earlier use
    const bool found = a->CalculatePath(target, full);
    EXPECT_EQ(a->CalculatePathStatus(target, status), found);
    EXPECT_EQ(status.status, full.status);
    EXPECT_TRUE(status.corners.empty());
  }
}

TEST_F(NavMeshAgentTest, DestinationInsideTheClosedRoomGivesAPartialPath) {
  NavMeshAgent* a = Agent(vec3(-20, 0, -10));
  ASSERT_TRUE(a->SetDestination(vec3(-20, 0, -20)));
  // The path is still pending right after SetDestination, so frames must run before its status
  // means anything.
  Seconds(0.5);
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial);
}

TEST_F(NavMeshAgentTest, MovingTheObjectByHandMovesTheAgent) {
  NavMeshAgent* a = Agent(vec3(-20, 0, 5));
  a->SetDestination(vec3(-20, 0, 0));
  Frames(1);
  a->transform()->SetPosition(vec3(10, 0, 0));
  Frames(1);
  EXPECT_NEAR(a->transform()->position().x, 10, 0.1f);
  // Still heading for its destination.
  const double t = SecondsUntil([&] { return Flat(a->transform()->position(), vec3(-20, 0, 0)) < 0.05f; }, 15);
  // From x = 10 it is 30 units, and 30 / 3.5 = 8.6 s; a much shorter time would mean the agent
  // went on from its old place.
  EXPECT_GT(t, 8);
}

TEST_F(NavMeshAgentTest, StoppingDistanceStopsShort) {
  NavMeshAgent* a = Agent(vec3(-20, 0, 5));
  a->stoppingDistance = 2;
  a->SetDestination(vec3(-10, 0, 5));
  Seconds(5);
  EXPECT_NEAR(a->transform()->position().x, -12, 0.05f);
  // remainingDistance counts to the destination itself, not to the stopping point, so it settles
  // at 2 and not 0.
  EXPECT_NEAR(a->remainingDistance(), 2, 0.05f);
}

TEST_F(NavMeshAgentTest, SceneReloadDropsOldAgentsAndBuildsForTheNew) {
  Agent(vec3(-20, 0, 5));
  ASSERT_TRUE(engine->LoadSceneNow("PhysicsDemo"));
  // The agent made before the reload must not be used again; this one is made after it and has to
  // find the newly loaded mesh.
  NavMeshAgent* b = Agent(vec3(-20, 0, 5), "Bot2");
  EXPECT_TRUE(b->isOnNavMesh());
  EXPECT_TRUE(b->SetDestination(vec3(-15, 0, 5)));
  Seconds(3);
  EXPECT_NEAR(b->transform()->position().x, -15, 0.05f);
}

}  // namespace bh::test
