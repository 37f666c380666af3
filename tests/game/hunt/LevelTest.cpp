// The hunt's level as built from its content: what each difficulty puts in
// it, that the monster can walk everywhere it patrols and to the key and the
// exit, that it cannot follow into the hiding nooks, and that its start does
// not look at the player's spawn.
#include <string>
#include <vector>

#include <algorithm>
#include <limits>

#include "HuntFixture.h"
#include "characters/ClassPoints0.h"
#include "flow/GameModeObjects.h"
#include "items/door.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace bh::test {
namespace {

class LevelTest : public HuntTest {
 protected:
  void Load(int mode) {
    StaticS::_GameMode = mode;
    ASSERT_TRUE(engine->LoadSceneNow("Game"));
    Frames(2);
  }
  std::vector<BlueMonster*> Monsters() { return engine->FindObjectsOfType<BlueMonster>(); }
  vec3 At(const std::string& name) {
    GameObject* o = engine->Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->transform()->position() : vec3(0);
  }
  bool Walkable(vec3 from, vec3 to) {
    NavMeshPath path;
    return engine->GetSystem<NavSystem>()->CalculatePath(from, to, path) &&
           path.status == NavMeshPathStatus::PathComplete;
  }
};

struct ModeCase {
  const char* name;
  int mode;
  int monsters;
  bool cover;        // the crates that Hard takes away
  bool nooksBlocked; // crates in the hiding nooks' mouths
};

class LevelByMode : public LevelTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(LevelByMode, HoldsWhatTheDifficultyPutsInIt) {
  const ModeCase& c = GetParam();
  Load(c.mode);
  EXPECT_EQ(static_cast<int>(Monsters().size()), c.monsters);
  EXPECT_EQ(engine->Find("CoverEasy") != nullptr, c.cover);
  EXPECT_EQ(engine->Find("HardBlocks") != nullptr, c.nooksBlocked);
  // Every monster there can reach every patrol point, the key and the lock.
  for (BlueMonster* m : Monsters()) {
    const vec3 from = m->transform()->position();
    for (ClassPoints0* p : engine->FindObjectsOfType<ClassPoints0>())
      EXPECT_TRUE(Walkable(from, p->transform()->position()))
          << m->gameObject()->name() << " to " << p->gameObject()->name();
    EXPECT_TRUE(Walkable(from, At("KeyYellow"))) << m->gameObject()->name();
    EXPECT_TRUE(Walkable(from, At("ExitLock") - vec3(0, 0, 1.5f))) << m->gameObject()->name();
    EXPECT_TRUE(Walkable(from, At("Spawn"))) << m->gameObject()->name();
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, LevelByMode,
                         ::testing::Values(ModeCase{"Ghost", GameModeObjects::kGhost, 1, true, false},
                                           ModeCase{"Normal", GameModeObjects::kNormal, 1, true, false},
                                           ModeCase{"Hard", GameModeObjects::kHard, 2, false, true},
                                           ModeCase{"OutOfRangePlaysNormal", 7, 1, true, false},
                                           ModeCase{"NegativePlaysNormal", -1, 1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Hiding behind the tall shelves: the monster has no complete path to a
// player standing in a nook, so a chase ends there (as written, without a
// complete path it gives up); Hard fills the nooks' mouths.
TEST_F(LevelTest, NooksAreOutOfTheMonstersReach) {
  Load(GameModeObjects::kNormal);
  const vec3 from = Monsters().at(0)->transform()->position();
  const std::vector<vec3> nooks{vec3(-31.05f, 0, 12), vec3(-22, 0, 35.05f), vec3(29.05f, 0, 48)};
  for (vec3 n : nooks) EXPECT_FALSE(Walkable(from, n)) << n.x << " " << n.z;
  // The open floor just outside each is walkable.
  for (vec3 n : {vec3(-28, 0, 12), vec3(-22, 0, 32.5f), vec3(26.5f, 0, 47.5f)})
    EXPECT_TRUE(Walkable(from, n)) << n.x << " " << n.z;
}

// The crates in the link leave a gap only the player fits through: the
// monster's way from the west corridor to the spawn goes all round by the
// key room and the hall, so the entrance is no through way on its rounds.
TEST_F(LevelTest, TheLinkIsNoWayThroughForTheMonster) {
  Load(GameModeObjects::kNormal);
  NavMeshPath path;
  ASSERT_TRUE(engine->GetSystem<NavSystem>()->CalculatePath(vec3(-20, 0, 0), At("Spawn"), path));
  ASSERT_EQ(path.status, NavMeshPathStatus::PathComplete);
  float length = 0;
  for (std::size_t i = 1; i < path.corners.size(); ++i) length += glm::distance(path.corners[i - 1], path.corners[i]);
  EXPECT_GT(length, 60.0f) << "straight through the link it is about 14";
}

// The monster walks the building upright: over a few seconds of standing and
// patrolling its model's top (horns and all, in every pose) stays clear under
// the lowest lintel, ceiling and door leaf, and its collider, path agent and
// eyes are sized to that model, not to an older, taller one.
TEST_F(LevelTest, TheMonsterFitsUnderTheDoorsAndCeilings) {
  Load(GameModeObjects::kGhost);
  float overhead = std::numeric_limits<float>::infinity();
  int pieces = 0;
  for (BoxCollider* c : engine->FindObjectsOfType<BoxCollider>()) {
    const std::string& name = c->gameObject()->name();
    const bool over = name.find("Lintel") != std::string::npos ||
                      (name.size() > 7 && name.compare(name.size() - 7, 7, "Ceiling") == 0);
    if (!over) continue;
    overhead = std::min(overhead, c->bounds().min.y);
    ++pieces;
  }
  float doorTop = std::numeric_limits<float>::infinity();
  for (door* d : engine->FindObjectsOfType<door>())
    for (BoxCollider* c : d->gameObject()->GetComponents<BoxCollider>())
      if (!c->isTrigger) doorTop = std::min(doorTop, c->bounds().max.y);
  ASSERT_GT(pieces, 20);
  ASSERT_LT(doorTop, 3.0f);
  ASSERT_EQ(Monsters().size(), 1u);
  BlueMonster* m = Monsters()[0];
  auto* model = m->gameObject()->GetComponentInChildren<SkinnedMeshRenderer>();
  ASSERT_NE(model, nullptr);
  float top = 0;
  bool walked = false;
  for (int i = 0; i < 8 * 30; ++i) {
    Frames(2);
    top = std::max(top, model->bounds().max.y - m->transform()->position().y);
    walked |= m->_State == BlueMonster::kWalking;
  }
  EXPECT_TRUE(walked) << "it patrolled";
  EXPECT_LT(top, overhead - 0.1f);
  EXPECT_LT(top, doorTop - 0.1f);
  EXPECT_GT(top, 2.2f) << "still far taller than the player";
  auto* capsule = m->GetComponent<CapsuleCollider>();
  auto* agent = m->GetComponent<NavMeshAgent>();
  ASSERT_TRUE(capsule && agent);
  EXPECT_NEAR(capsule->height, top, 0.3f);
  EXPECT_NEAR(agent->height, top, 0.3f);
  EXPECT_GT(BlueMonster::kEyeHeight, top - 0.5f);
  EXPECT_LT(BlueMonster::kEyeHeight, top);
}

// From where each monster starts, the sight ray to a player at the spawn
// hits a wall first, and the spawn is far off.
TEST_F(LevelTest, MonstersStartOutOfSightOfTheSpawn) {
  Load(GameModeObjects::kHard);
  const vec3 target = At("Spawn") + vec3(0, BlueMonster::kTargetHeight, 0);
  ASSERT_EQ(Monsters().size(), 2u);
  for (BlueMonster* m : Monsters()) {
    const vec3 eye = m->transform()->position() + vec3(0, BlueMonster::kEyeHeight, 0);
    const float far = glm::distance(eye, target);
    EXPECT_GT(far, 40.0f) << m->gameObject()->name();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(eye, glm::normalize(target - eye), far, hit)) << m->gameObject()->name();
    EXPECT_LT(hit.distance, far - 1) << m->gameObject()->name();
  }
}

// The component alone: objects in no list are left as they are, one listed
// for another difficulty only is switched off, one listed for the current
// one is switched on even when authored off.
TEST_F(LevelTest, GameModeObjectsSwitchesOnlyWhatItLists) {
  StaticS::_GameMode = GameModeObjects::kHard;
  GameObject* root = Build(nlohmann::json::parse(R"({"name": "Root",
    "components": [{"type": "GameModeObjects", "fields": {
      "_Normal": [{"ref": "a"}, {"ref": "b"}], "_Hard": [{"ref": "b"}, {"ref": "c"}]}}],
    "children": [{"name": "A", "id": "a"}, {"name": "B", "id": "b"}, {"name": "C", "id": "c", "active": false},
                 {"name": "D", "active": false}, {"name": "E"}]})"));
  ASSERT_NE(root, nullptr);
  auto active = [&](const char* n) { return engine->Find(n) != nullptr; };
  EXPECT_FALSE(active("A"));
  EXPECT_TRUE(active("B"));
  EXPECT_TRUE(active("C"));
  EXPECT_FALSE(active("D"));
  EXPECT_TRUE(active("E"));
}

}  // namespace
}  // namespace bh::test
