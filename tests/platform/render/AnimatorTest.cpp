/*
 * Runs Animator for a counted number of frames and compares joint rotations with angles worked out
 * by hand. The first tests parse small JSON graphs whose clips turn one joint about X, so that a
 * pose is a single number; the later ones load the character models and compare against their own
 * clips. Control takes one path throughout: a test sets flags or calls Play, frames advance the
 * state machine and its fades, and the result is read from the joints' local rotations. Frames
 * counts are durations at 60 per second unless another step is passed, so changing one changes the
 * expected angle.
 */
#include <cmath>
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "platform/core/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace bh::test {
namespace {

// One joint "Arm" turned about X: "rest" holds 0°, "raise" goes 0° -> 90° over 1 s, "wave" holds 45°.
const char* kGraph = R"({
  "parameters": {"up": false, "wave": false},
  "defaultState": "rest",
  "states": [{"name": "rest"}, {"name": "raise", "loop": false}, {"name": "wave"}],
  "transitions": [
    {"from": "Any", "to": "raise", "when": {"up": true}, "duration": 0},
    {"from": "raise", "to": "rest", "when": {"up": false}, "duration": 0},
    {"from": "rest", "to": "wave", "when": {"wave": true}, "duration": 0.5}],
  "clips": {
    "rest": {"duration": 1, "joints": {"Arm": {"rotation": [[0, 0, 0, 0], [1, 0, 0, 0]]}}},
    "raise": {"duration": 1, "joints": {"Arm": {"rotation": [[0, 0, 0, 0], [1, 90, 0, 0]]}}},
    "wave": {"duration": 1, "joints": {"Arm": {"rotation": [[0, 45, 0, 0], [1, 45, 0, 0]]}}}}
})";

// A bare skeleton without a mesh: a root that carries the Animator and one child. The child's name
// has to match the joint name in the clips, since that is how a clip finds what it turns.
class AnimatorTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* root = engine->CreateGameObject("Character");
    arm = engine->CreateGameObject("Arm", root->transform())->transform();
    animator = root->AddComponent<Animator>();
    animator->controller = AnimatorGraph::FromJson(nlohmann::json::parse(kGraph));
  }
  // The size of the turn without its axis or sign: -45° about X reads as 45 too. That is enough
  // here because the clips turn the arm one way about X.
  float ArmAngle() const { return glm::degrees(glm::angle(arm->localRotation())); }

  Transform* arm = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultState) {
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "rest");
  EXPECT_NEAR(ArmAngle(), 0, 0.01);
}

TEST_F(AnimatorTest, BoolsDriveTransitionsBothWays) {
  animator->SetBool("up", true);
  EXPECT_TRUE(animator->GetBool("up"));
  // The clip turns 90° in 60 frames, 1.5° a frame, so a tolerance of 1° also catches a pose that
  // is one frame early or late.
  Frames(30, 1.0f / 60);  // half a second into "raise"
  EXPECT_EQ(animator->currentStateName(), "raise");
  EXPECT_NEAR(ArmAngle(), 45, 1.0);
  // Now 1.5 s into a clip of 1 s: if it looped, the arm would be back at 45°. The transition from
  // "Any" still holds as well, and must not restart "raise" while it is the current state.
  Frames(60);  // not looping: holds the end pose
  EXPECT_NEAR(ArmAngle(), 90, 0.01);
  animator->SetBool("up", false);
  // A transition of duration 0 has no fade, so one frame is enough to show the new state's pose
  // exactly.
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "rest");
  EXPECT_NEAR(ArmAngle(), 0, 0.01);
}

TEST_F(AnimatorTest, CrossFadeBlendsOverItsDuration) {
  animator->SetBool("wave", true);
  Frames(15);  // a quarter second of a half-second fade towards 45°
  // The state being faded to counts as the current one from the start of the fade, not from its
  // end.
  EXPECT_EQ(animator->currentStateName(), "wave");
  EXPECT_TRUE(animator->IsInTransition());
  // Half of the fade from 0° to 45°. A frame is worth 1.5° here, which is the tolerance.
  EXPECT_NEAR(ArmAngle(), 22.5, 1.5);
  // 45 frames in total are 0.75 s, past the fade of 0.5 s.
  Frames(30);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_NEAR(ArmAngle(), 45, 0.01);
}

// "a" holds 0°, "b" 60°, "c" 90° (about X); each flag fades in over 0.4 s.
const char* kFadeGraph = R"({
  "parameters": {"b": false, "c": false},
  "defaultState": "a",
  "states": [{"name": "a"}, {"name": "b"}, {"name": "c"}],
  "transitions": [
    {"from": "Any", "to": "b", "when": {"b": true}, "duration": 0.4},
    {"from": "Any", "to": "c", "when": {"c": true}, "duration": 0.4}],
  "clips": {
    "a": {"duration": 1, "joints": {"Arm": {"rotation": [[0, 0, 0, 0], [1, 0, 0, 0]]}}},
    "b": {"duration": 1, "joints": {"Arm": {"rotation": [[0, 60, 0, 0], [1, 60, 0, 0]]}}},
    "c": {"duration": 1, "joints": {"Arm": {"rotation": [[0, 90, 0, 0], [1, 90, 0, 0]]}}}}
})";

TEST_F(AnimatorTest, AFadeCutShortFadesOnFromThePoseShown) {
  // Replaces the fixture's graph before the first frame, so the arm starts in "a" at 0°.
  animator->controller = AnimatorGraph::FromJson(nlohmann::json::parse(kFadeGraph));
  animator->SetBool("b", true);
  Frames(12);  // half way from a to b: 30°
  EXPECT_NEAR(ArmAngle(), 30, 1.5);
  // Cleared before "c" is set: with both flags on, both transitions from "Any" would hold at once.
  animator->SetBool("b", false);
  animator->SetBool("c", true);
  Frames(1);  // no jump to b's 60°: on from 30° toward c
  EXPECT_EQ(animator->currentStateName(), "c");
  EXPECT_TRUE(animator->IsInTransition());
  // The new fade covers the 60° from 30° to 90° in 24 frames, 2.5° a frame, so its first frame
  // shows 32.5°. Blending from b's own clip would start near 60° instead.
  EXPECT_NEAR(ArmAngle(), 32.5, 1.5);
  Frames(11);  // half way from the held 30° to 90°
  EXPECT_NEAR(ArmAngle(), 60, 1.5);
  Frames(20);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_NEAR(ArmAngle(), 90, 0.01);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalizedTime) {
  animator->SetBool("up", true);  // keeps "raise" from going back to "rest"
  animator->Play("raise", -1, 0.5f);
  EXPECT_EQ(animator->currentStateName(), "raise");
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-5);
  // A step of no length poses the arm without moving time on, so half of the 90° clip must read as
  // 45° almost exactly. It also shows that the transition from "Any" doesn't restart the state
  // that Play entered.
  Frames(1, 0.0f);
  EXPECT_NEAR(ArmAngle(), 45, 0.01);
}

TEST_F(AnimatorTest, UnknownStatesAndParametersLogAndChangeNothing) {
  LogCapture log;
  animator->Play("dance");
  // The state exists but layer 3 doesn't, and that must leave the current state alone too.
  animator->Play("raise", 3);
  animator->SetBool("fly", true);
  EXPECT_TRUE(log.Contains("dance"));
  EXPECT_TRUE(log.Contains("fly"));
  EXPECT_FALSE(animator->GetBool("fly"));
  EXPECT_EQ(animator->currentStateName(), "rest");
}

// "kick" moves a leg and names a tail the skeleton lacks; "stand" moves
// neither: the leg goes back to its own rest pose. A leg put in place of the
// first (a rebind) is animated and rests at its own pose.
TEST(AnimatorJoints, UnanimatedJointsRestAndReplacedJointsTakeOver) {
  auto engine = MakeEngine("AnimatorJoints");
  GameObject* root = engine->CreateGameObject("Character");
  // The leg's rest pose is the rotation it is given here, before the animator first poses it. The
  // two legs rest at different angles, 10° and 20°, so that a rest pose kept from the wrong leg
  // shows.
  auto makeLeg = [&](float restDegrees) {
    Transform* leg = engine->CreateGameObject("Leg", root->transform())->transform();
    leg->SetLocalRotation(glm::angleAxis(glm::radians(restDegrees), vec3(1, 0, 0)));
    return leg;
  };
  Transform* leg = makeLeg(10);
  auto* animator = root->AddComponent<Animator>();
  animator->controller = AnimatorGraph::FromJson(nlohmann::json::parse(R"({
    "parameters": {"kick": false}, "defaultState": "stand",
    "states": [{"name": "stand"}, {"name": "kick"}],
    "transitions": [{"from": "stand", "to": "kick", "when": {"kick": true}, "duration": 0},
                    {"from": "kick", "to": "stand", "when": {"kick": false}, "duration": 0}],
    "clips": {
      "stand": {"duration": 1, "joints": {}},
      "kick": {"duration": 1, "joints": {"Leg": {"rotation": [[0, 60, 0, 0], [1, 60, 0, 0]]},
                                          "Tail": {"rotation": [[0, 0, 30, 0], [1, 0, 30, 0]]}}}}})"));
  auto angle = [](const Transform* t) { return glm::degrees(glm::angle(t->localRotation())); };
  // Both transitions have duration 0 and "kick" holds 60° throughout, so the angle doesn't depend
  // on the exact number of frames.
  auto kick = [&](bool on) {
    animator->SetBool("kick", on);
    for (int i = 0; i < 3; ++i) engine->Step(1.0f / 60);
  };
  kick(true);
  EXPECT_NEAR(angle(leg), 60, 0.01);
  kick(false);
  EXPECT_NEAR(angle(leg), 10, 0.01);
  Remove(leg->gameObject());
  // One step with no Leg at all: the animator has to get through it and later find the new leg by
  // name.
  engine->Step(1.0f / 60);
  leg = makeLeg(20);
  kick(true);
  EXPECT_NEAR(angle(leg), 60, 0.01);
  kick(false);
  // The animator must have noted the new leg's 20° before writing the 60° of "kick" over it; the
  // first leg's 10° would be wrong here.
  EXPECT_NEAR(angle(leg), 20, 0.01);
}

TEST(AnimatorGraphTest, MalformedGraphsAreRejected) {
  // These texts are all well-formed JSON, because a syntax error would throw in parse and pass the
  // check without reaching FromJson. What is wrong is the content: no states, a default state,
  // target or parameter that isn't declared, numbers beyond a float's range of about 3.4e38, and a
  // word in place of a number.
  for (const char* bad : {R"({"states": []})", R"({"states": [{"name": "a"}], "defaultState": "b"})",
                          R"({"states": [{"name": "a"}], "transitions": [{"to": "zz"}]})",
                          R"({"states": [{"name": "a"}], "transitions": [{"to": "a", "when": {"nope": true}}]})",
                          // beyond a float: once an undefined conversion
                          R"({"states": [{"name": "a", "speed": 1e300}]})",
                          R"({"states": [{"name": "a"}], "transitions": [{"to": "a", "duration": -1e300}]})",
                          R"({"states": [{"name": "a", "speed": "fast"}]})"}) {
    SCOPED_TRACE(bad);
    EXPECT_ANY_THROW(AnimatorGraph::FromJson(nlohmann::json::parse(bad)));
  }
}

using CharacterTest = EngineTest;

TEST_F(CharacterTest, GeneratedCharacterHasSlotsJointsAndClips) {
  auto model = engine->resources().Load<Model>("Models/Character");
  ASSERT_TRUE(model);
  ASSERT_EQ(model->meshes.size(), 1u);
  EXPECT_EQ(model->meshes[0].submeshes.size(), 3u);  // legs, body, head
  ASSERT_EQ(model->skins.size(), 1u);
  EXPECT_EQ(model->skins[0].joints.size(), 8u);
  for (const char* clip : {"walk", "idle", "attack", "waving", "walkWeapon", "idleWeapon"})
    EXPECT_TRUE(model->FindAnimation(clip)) << clip;
  // Left arm on the left (-X in our axes) once converted from glTF.
  int arm = model->FindNode("ArmL");
  // Must stop the test on failure, since a negative index cast to size_t would read far outside
  // the nodes.
  ASSERT_GE(arm, 0);
  EXPECT_LT(model->nodes[std::size_t(arm)].position.x, 0);
}

TEST_F(CharacterTest, AnimatorMovesTheSkeletonHeadless) {
  GameObject* go = engine->Build(nlohmann::json::parse(R"({"name": "Player", "components": [
      {"type": "SkinnedMeshRenderer", "fields": {"model": "Models/Character"}},
      {"type": "Animator", "fields": {"controller": "Models/Character"}}]})"), nullptr, "test");
  ASSERT_TRUE(go);
  auto* smr = go->GetComponent<SkinnedMeshRenderer>();
  // The bones must be there as soon as the object is built, before a frame has run.
  ASSERT_EQ(smr->bones().size(), 8u);
  Transform* leg = go->transform()->Find("Hips/LegL");
  ASSERT_NE(leg, nullptr);
  auto* animator = go->GetComponent<Animator>();
  Frames(2);
  EXPECT_EQ(animator->currentStateName(), "idle");
  animator->SetBool("walk", true);
  Frames(12);  // past the fade, a quarter stride in
  EXPECT_EQ(animator->currentStateName(), "walk");
  EXPECT_GT(glm::degrees(glm::angle(leg->localRotation())), 10);
  Bounds b = smr->bounds();
  EXPECT_NEAR(b.max.y, 2.08, 0.05);  // top of the head
  EXPECT_NEAR(b.min.y, 0.0, 0.1);
}

// Every character's graph fades between its six clips: mid-fade each joint
// stands on the arc between where the two clips put it at that moment.
TEST_F(CharacterTest, MidFadePoseLiesBetweenTheTwoClips) {
  for (const char* name : {"Models/Character", "Models/Player", "Models/BlueMonster", "Models/Thief"}) {
    SCOPED_TRACE(name);
    auto model = engine->resources().Load<Model>(name);
    auto graph = engine->resources().Load<AnimatorGraph>(name);
    ASSERT_TRUE(model && graph);
    GameObject* go = engine->CreateGameObject("C");
    auto* smr = go->AddComponent<SkinnedMeshRenderer>();
    smr->SetModel(model);
    auto* animator = go->AddComponent<Animator>();
    animator->controller = graph;
    const float dt = 1.0f / 60;
    Frames(30, dt);  // half a second of idle
    // Swaps the flags so that the graph leaves "idle" for "walk"; the next six frames are half of
    // the fade.
    animator->SetBool("idle", false);
    animator->SetBool("walk", true);
    Frames(6, dt);  // 0.1 s into a fade of 0.2 s
    ASSERT_TRUE(animator->IsInTransition());
    // Idle goes on playing while it fades out, so its clock stands at 30 + 6 frames (0.6 s), while
    // walk's has run for the 6 frames of the fade (0.1 s).
    const float idleTime = 36 * dt, walkTime = 6 * dt;
    auto idle = model->FindAnimation("idle"), walk = model->FindAnimation("walk");
    int checked = 0;
    for (const auto& ch : walk->channels) {
      if (ch.path != AnimationClip::Path::Rotation) continue;
      Transform* joint = nullptr;
      for (const Ref<Transform>& b : smr->bones())
        if (b && b->gameObject()->name() == ch.joint) joint = b.Get();
      ASSERT_NE(joint, nullptr) << ch.joint;
      // The channel keeps a rotation as x, y, z, w, while glm's constructor takes w first.
      auto toQuat = [](vec4 v) { return glm::normalize(quat(v.w, v.x, v.y, v.z)); };
      quat to = toQuat(ch.Sample(std::fmod(walkTime, walk->duration)));
      const int node = model->FindNode(ch.joint);
      ASSERT_GE(node, 0) << ch.joint;
      quat from = model->nodes[std::size_t(node)].rotation;  // the rest pose, unless idle moves the joint too
      for (const auto& ich : idle->channels)
        if (ich.joint == ch.joint && ich.path == ch.path) from = toQuat(ich.Sample(std::fmod(idleTime, idle->duration)));
      quat now = joint->localRotation();
      const float apart = glm::angle(glm::inverse(from) * to);
      // The way from one pose to the other by way of the shown one. It equals the direct angle
      // only if the shown pose is on the arc: for poses 40° apart, 20 + 20 = 40 half way along,
      // but more than 40 for a pose off to the side.
      const float via = glm::angle(glm::inverse(from) * now) + glm::angle(glm::inverse(now) * to);
      EXPECT_NEAR(via, apart, 1e-3) << ch.joint;  // on the arc between the two poses
      // Lying on the arc would also hold for a joint stuck at either end, so the pose must be at
      // least a fifth of the way from both. Joints that hardly differ between the clips are left
      // out, as a fifth of next to nothing can't be measured.
      if (apart > glm::radians(2.0f)) {
        EXPECT_GT(glm::angle(glm::inverse(from) * now), 0.2f * apart) << ch.joint;  // and well inside it
        EXPECT_GT(glm::angle(glm::inverse(now) * to), 0.2f * apart) << ch.joint;
      }
      ++checked;
    }
    // Keeps the test from passing with few or no rotation channels compared.
    EXPECT_GE(checked, 4);
    engine->Destroy(go);
    Frames(1, dt);
  }
}

TEST_F(CharacterTest, MaterialSlotsAreReplacedAsAList) {
  auto* smr = engine->CreateGameObject("P")->AddComponent<SkinnedMeshRenderer>();
  smr->model = engine->resources().Load<Model>("Models/Character");
  // With no materials set on the renderer, MaterialFor falls back to those of the model.
  EXPECT_TRUE(smr->materials().empty());
  EXPECT_NEAR(smr->MaterialFor(2)->color.r, 0.95f, 1e-3);  // the model's own head colour
  auto legs = Material::Create(vec4(1, 0, 0, 1)), body = Material::Create(vec4(0, 1, 0, 1)),
       head = Material::Create(vec4(0, 0, 1, 1));
  smr->SetMaterials({legs, body, head});
  ASSERT_EQ(smr->materials().size(), 3u);
  EXPECT_EQ(smr->MaterialFor(0), legs);
  EXPECT_EQ(smr->MaterialFor(2), head);
  auto hidden = Material::Create(vec4(0));
  // Changing one slot means passing the full list again; the slots go by position: legs, body,
  // head.
  smr->SetMaterials({legs, body, hidden});
  EXPECT_EQ(smr->MaterialFor(2), hidden);
}

}  // namespace
}  // namespace bh::test
