/*
 * Tests the shared behaviour of the bots: taking over components at start, switching animations,
 * checking paths, teleporting and losing health. World builds the ground, then the navigation
 * mesh, then the bot, because the agent needs a mesh to stand on; one frame later the bot has its
 * agent, animator and speed. The tests then call its methods directly and read the agent, the
 * animator's flags or the health.
 */
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "characters/Bots.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavSystem.h"

namespace bh::test {
namespace {

class BotsTest : public EngineTest {
 protected:
  GameObject* Ground(const std::string& name, vec3 pos, vec3 size) {
    return engine->Build({{"name", name}, {"position", {pos.x, pos.y, pos.z}}, {"scale", {size.x, size.y, size.z}},
                          {"components", {{{"type", "BoxCollider"}, {"fields", {{"navigationStatic", true}}}}}}},
                         nullptr, "test");
  }
  // A 20 x 20 field, and an island 10 units off its edge that no path reaches.
  Bots* World() {
    Ground("Field", vec3(0, -0.5f, 0), vec3(20, 1, 20));
    Ground("Island", vec3(25, -0.5f, 0), vec3(6, 1, 6));
    EXPECT_TRUE(engine->GetSystem<NavSystem>()->Build(NavBuildSettings{}));
    GameObject* bot = engine->Build(
        {{"name", "Bot"}, {"components", {{{"type", "NavMeshAgent"}}, {{"type", "Bots"}, {"fields", {{"_Model", {{"ref", "m"}}}, {"_ValueSpeed", 2.5}, {"_valueLifes", 3}}}}}},
         {"children", {{{"id", "m"}, {"name", "Model"}, {"components", {{{"type", "SkinnedMeshRenderer"}, {"fields", {{"model", "Models/Character"}}}},
                                                                        {{"type", "Animator"}, {"fields", {{"controller", "Models/Character"}}}}}}}}}},
        nullptr, "test");
    Frames(1);
    return bot->GetComponent<Bots>();
  }
  // Counts how many of these six flags are on, so a result of 1 proves that the other five are
  // off.
  static int FlagsOn(Animator* a) {
    int n = 0;
    for (const char* f : {"walk", "idle", "attack", "waving", "walkWeapon", "idleWeapon"}) n += a->GetBool(f);
    return n;
  }
};

TEST_F(BotsTest, StartTakesAgentAnimatorAndSpeed) {
  Bots* b = World();
  ASSERT_TRUE(b->_NavMeshAgent);
  ASSERT_TRUE(b->_Animator);
  EXPECT_FLOAT_EQ(b->_NavMeshAgent->speed, 2.5f);
}

TEST_F(BotsTest, SetAnimateSwitchesExactlyOneFlag) {
  Bots* b = World();
  Animator* a = b->_Animator.Get();
  for (const char* name : {"walk", "attack", "idleWeapon", "idle"}) {
    b->SetAnimate(name);
    EXPECT_TRUE(a->GetBool(name));
    EXPECT_EQ(FlagsOn(a), 1);
  }
  a->SetBool("walk", true);  // someone else set a flag
  b->SetAnimate("idle");
  EXPECT_TRUE(a->GetBool("walk")) << "the same name writes nothing";
  // AnimT2 holds the last name set; emptying it makes the same name count as new, so the flags are
  // written again and the stray one goes.
  b->AnimT2 = "";
  b->SetAnimate("idle");
  EXPECT_FALSE(a->GetBool("walk"));
  EXPECT_EQ(FlagsOn(a), 1);
}

TEST_F(BotsTest, CheckPathIsTrueOnlyForCompletePaths) {
  Bots* b = World();
  struct Case { vec3 to; bool reachable; };
  // (6, 6) lies on the field, (25, 0) on the island and (0, 60) on neither; the last two must both
  // come out as unreachable.
  for (Case c : {Case{vec3(6, 0, 6), true}, Case{vec3(25, 0, 0), false}, Case{vec3(0, 0, 60), false}}) {
    EXPECT_EQ(b->_CheckPath(c.to), c.reachable) << c.to.x << " " << c.to.z;
  }
  EXPECT_FALSE(b->_NavMeshAgent->hasPath()) << "the agent's own path is untouched";
}

TEST_F(BotsTest, TeleportPutsTheCharacterExactlyThereAndStopsTheAgent) {
  Bots* b = World();
  // The agent is first sent the other way, so the teleport has to stop a walk in progress.
  b->_NavMeshAgent->SetDestination(vec3(-6, 0, -6));
  Frames(10);
  const vec3 to(4, 0, 3);
  b->_TeleporteT(to);
  EXPECT_EQ(b->transform()->position(), to);
  EXPECT_LT(glm::distance(b->_NavMeshAgent->destination(), to), 0.1f);  // snapped onto the mesh
  EXPECT_TRUE(b->_NavMeshAgent->isStopped);
  Frames(10);
  EXPECT_LT(glm::distance(b->transform()->position(), to), 0.1f) << "it stays put";
}

TEST_F(BotsTest, DamageTruncatesAndIsNotClamped) {
  Bots* b = World();
  struct Case { float dmg; int lifes; };
  // The damage loses its fraction before it is subtracted: 3 - 2 = 1, where cutting 3 - 2.9 would
  // give 0. Then -1 heals to 2, and 5 brings it to -3, below zero.
  for (Case c : {Case{2.9f, 1}, Case{-1, 2}, Case{5, -3}}) {
    b->Damage(c.dmg);
    EXPECT_EQ(b->_valueLifes, c.lifes) << c.dmg;
  }
}

}  // namespace
}  // namespace bh::test
