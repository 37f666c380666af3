#include "PhysicsTestBase.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/core/Log.h"

namespace bh::test {

// Counts trigger calls and remembers who they came from.
class TriggerCounter : public Component {
 public:
  int enters = 0, exits = 0;
  std::string lastOther;
  std::function<void(Collider&)> onEnter;
  void OnTriggerEnter(Collider& other) override {
    ++enters;
    lastOther = other.gameObject()->name();
    // The counts are updated before the hook runs, so they stay right even if the hook destroys
    // objects or switches them off.
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Collider& other) override {
    ++exits;
    lastOther = other.gameObject()->name();
  }
};

class TriggerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    zone = engine->Find("TriggerZone");
    zoneCounter = zone->AddComponent<TriggerCounter>();
  }
  // A trigger ball of radius 1 at (10, 2, 0), with a counter of what enters it.
  TriggerCounter* Ball(SphereCollider*& sphere) {
    GameObject* ball = engine->CreateGameObject("Ball");
    ball->transform()->SetPosition(vec3(10, 2, 0));
    sphere = ball->AddComponent<SphereCollider>();
    sphere->radius = 1;
    sphere->isTrigger = true;
    return ball->AddComponent<TriggerCounter>();
  }
  GameObject* zone = nullptr;
  TriggerCounter* zoneCounter = nullptr;
};

TEST_F(TriggerTest, EnterOncePerEntryOnBothSidesThenExit) {
  CharacterController* cc = Player(vec3(-10, 0, -3));
  auto* playerCounter = cc->gameObject()->AddComponent<TriggerCounter>();
  Frames(5);
  EXPECT_EQ(zoneCounter->enters, 0);
  cc->Move(vec3(0, 0, 3));
  Frames(10);
  EXPECT_EQ(zoneCounter->enters, 1);
  EXPECT_EQ(zoneCounter->lastOther, "Player");
  EXPECT_EQ(playerCounter->enters, 1);
  EXPECT_EQ(playerCounter->lastOther, "TriggerZone");
  cc->Move(vec3(0, 0, 0.3f));  // still inside
  Frames(10);
  EXPECT_EQ(zoneCounter->enters, 1);
  cc->Move(vec3(0, 0, 4));
  Frames(2);
  EXPECT_EQ(zoneCounter->exits, 1);
  EXPECT_EQ(playerCounter->exits, 1);
  // The player went from z = 0 to 0.3 and then out to 4.3; this brings it back to 0.3, which must
  // count as a new entry.
  cc->Move(vec3(0, 0, -4));
  Frames(2);
  EXPECT_EQ(zoneCounter->enters, 2);
}

TEST_F(TriggerTest, ExactShapesNotBoundingBoxes) {
  // Inside the sphere's bounding box, but outside the sphere.
  SphereCollider* sphere = nullptr;
  TriggerCounter* counter = Ball(sphere);
  // The box reaches to within 0.75 of the centre on x and y, inside the bounding box, but that
  // corner is about 1.06 away, beyond the radius of 1. Moved to an offset of 0.6, its nearest
  // corner is at 0.5, 0.5, about 0.71 away, and it overlaps.
  GameObject* corner = Box("Corner", vec3(10.85f, 2.85f, 0), vec3(0.2f));
  Frames(3);
  EXPECT_EQ(counter->enters, 0);
  corner->transform()->SetPosition(vec3(10.6f, 2.6f, 0));
  Frames(3);
  EXPECT_EQ(counter->enters, 1);
}

// Pairs that stay put keep their last answer; a change of shape without a move
// must still count as a change.
TEST_F(TriggerTest, StillPairsKeepTheirAnswerUntilAShapeChanges) {
  SphereCollider* sphere = nullptr;
  TriggerCounter* counter = Ball(sphere);
  GameObject* corner = Box("Corner", vec3(10.85f, 2.85f, 0), vec3(0.2f));
  Frames(20);
  EXPECT_EQ(counter->enters, 0);
  // Growing the box to 0.8 brings its nearest corner to 0.45, 0.45, about 0.64 from the centre, so
  // the pair now overlaps though neither object has moved.
  corner->GetComponent<BoxCollider>()->size = vec3(0.8f);
  Frames(3);
  EXPECT_EQ(counter->enters, 1);
  Frames(20);
  EXPECT_EQ(counter->enters, 1);
  EXPECT_EQ(counter->exits, 0);
  // With a radius of 0.2 the corner 0.64 away is outside again.
  sphere->radius = 0.2f;
  Frames(3);
  EXPECT_EQ(counter->exits, 1);
}

// Moving ball and capsule triggers beside boxes, just clear of a face, just
// into it or deep inside: the quick answers that spare the contact test for
// bodies plainly apart or plainly inside must leave near-touching pairs to it.
TEST_F(TriggerTest, BallsAndCapsulesNearABoxFaceCountOnlyWhenInside) {
  struct Case {
    const char* what;
    bool capsule;
    int direction;      // the capsule's axis
    float boxTurn;      // degrees about z
    float gap;          // from the shape to the box top, along y
    bool inside;
    bool alongFace = false;  // offset along the turned box's top face normal, not straight up
  } cases[] = {
      {"capsule well above", true, 1, 0, 0.05f, false},
      {"capsule just above", true, 1, 0, 0.004f, false},
      {"capsule just in", true, 1, 0, -0.004f, true},
      {"capsule lying just in", true, 0, 0, -0.004f, true},
      {"capsule lying above", true, 0, 0, 0.02f, false},
      {"capsule deep in", true, 1, 0, -0.6f, true},
      {"capsule through the box", true, 1, 0, -2.5f, true},
      {"capsule lying deep in", true, 0, 0, -0.3f, true},
      {"ball above", false, 1, 0, 0.03f, false},
      {"ball deep in", false, 1, 0, -0.3f, true},
      {"ball just in", false, 1, 0, -0.004f, true},
      // Turned, the box's bounds reach well past its face: these pairs are tested.
      {"ball just off a turned box's face", false, 1, 30, 0.004f, false, true},
      {"ball just into a turned box's face", false, 1, 30, -0.004f, true, true},
      {"capsule above a turned box's corner", true, 1, 45, 0.03f, false},
      // Bullet rounds a box's edges by its margin (4 cm): a corner is met a little lower.
      {"capsule into a turned box's corner", true, 1, 45, -0.03f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const vec3 at(40, 0, 40);
    GameObject* box = Box("Slab", at, vec3(2, 1, 2));
    const quat turn = glm::angleAxis(glm::radians(c.boxTurn), vec3(0, 0, 1));
    box->transform()->SetRotation(turn);
    // Turned by 45 degrees, the box's top corner (1, 0.5) is at (0.5, 1.5) / sqrt(2).
    vec3 base = c.boxTurn > 0 ? vec3(0.5f, 1.5f, 0) * std::sqrt(0.5f) : vec3(0, 0.5f, 0), up(0, 1, 0);
    if (c.alongFace) {
      base = turn * vec3(0, 0.5f, 0);
      up = turn * vec3(0, 1, 0);
    }
    GameObject* mover = engine->CreateGameObject("Mover");
    mover->transform()->SetPosition(at + vec3(0, 5, 0));
    float below = 0.5f;  // from the shape's centre to its lowest point
    if (c.capsule) {
      auto* cap = mover->AddComponent<CapsuleCollider>();
      cap->direction = c.direction;
      cap->isTrigger = true;
      below = c.direction == 1 ? cap->height / 2 : cap->radius;
    } else {
      auto* ball = mover->AddComponent<SphereCollider>();
      ball->isTrigger = true;
      below = ball->radius;
    }
    auto* counter = mover->AddComponent<TriggerCounter>();
    Frames(2);
    mover->transform()->SetPosition(at + base + up * (below + c.gap));
    Frames(2);
    EXPECT_EQ(counter->enters, c.inside ? 1 : 0);
    Remove(mover);
    Remove(box);
    Frames(1);
  }
}

// A trigger that stays put learns of a still collider only from the
// broadphase's pairs: every way of a collider coming or going must reach them,
// and so must a still trigger that is moved onto a resting box.
TEST_F(TriggerTest, StillTriggerSeesCollidersSwitchedOnMovedOrWokenUp) {
  enum class Way { SwitchedOn, MovedIn, ObjectActivated, TriggerMovedOver };
  for (Way way : {Way::SwitchedOn, Way::MovedIn, Way::ObjectActivated, Way::TriggerMovedOver}) {
    SCOPED_TRACE(int(way));
    SphereCollider* sphere = nullptr;
    TriggerCounter* counter = Ball(sphere);
    const vec3 inside(10.3f, 2, 0), away(10, 2, 8);
    GameObject* box = Box("Crate", way == Way::MovedIn ? away : inside, vec3(0.5f));
    if (way == Way::TriggerMovedOver) sphere->transform()->SetPosition(vec3(10, 2, -8));
    if (way == Way::SwitchedOn) box->GetComponent<BoxCollider>()->SetEnabled(false);
    if (way == Way::ObjectActivated) box->SetActive(false);
    Frames(5);
    ASSERT_EQ(counter->enters, 0);
    switch (way) {
      case Way::SwitchedOn: box->GetComponent<BoxCollider>()->SetEnabled(true); break;
      case Way::MovedIn: box->transform()->SetPosition(inside); break;
      case Way::ObjectActivated: box->SetActive(true); break;
      case Way::TriggerMovedOver: sphere->transform()->SetPosition(vec3(10, 2, 0)); break;
    }
    Frames(2);
    EXPECT_EQ(counter->enters, 1);
    box->transform()->SetPosition(away);
    Frames(2);
    EXPECT_EQ(counter->exits, 1);
    Remove(box);
    Remove(sphere->gameObject());
    Frames(1);
  }
}

// A simulated body keeps its cached answer only while it rests: falling into
// the zone it enters once, lying there it neither leaves nor enters again,
// and carried out it leaves.
TEST_F(TriggerTest, SimulatedBodyEntersOnceRestsInsideAndLeavesWhenCarriedOut) {
  GameObject* crate = Box("Crate", vec3(-10, 4, 0), vec3(0.5f));
  crate->AddComponent<Rigidbody>();
  Seconds(0.3);
  EXPECT_EQ(zoneCounter->enters, 0) << "still above the zone";
  Seconds(4);
  EXPECT_EQ(zoneCounter->enters, 1);
  EXPECT_NEAR(crate->transform()->position().y, 0.25f, 0.05f);
  Seconds(2);
  EXPECT_EQ(zoneCounter->enters, 1);
  EXPECT_EQ(zoneCounter->exits, 0);
  crate->transform()->SetPosition(vec3(-10, 0.25f, 6));
  Frames(3);
  EXPECT_EQ(zoneCounter->exits, 1);
}

TEST_F(TriggerTest, ToggledOffAndOnReportsWhatIsStillInside) {
  Box("Crate", vec3(-10, 1.1f, 0), vec3(0.5f));
  Frames(3);
  EXPECT_EQ(zoneCounter->enters, 1);
  auto* trigger = zone->GetComponent<BoxCollider>();
  for (int i = 0; i < 3; ++i) {
    trigger->SetEnabled(false);
    Frames(3);
    trigger->SetEnabled(true);
    Frames(3);
  }
  // One first entry and one for each of the three times it is switched back on make 4. Switching
  // the zone's own collider off reports no exit to the zone.
  EXPECT_EQ(zoneCounter->enters, 4);
  EXPECT_EQ(zoneCounter->exits, 0);
}

TEST_F(TriggerTest, InactiveObjectsAndDisabledCollidersTakeNoPart) {
  GameObject* crate = Box("Crate", vec3(-10, 1.1f, 0), vec3(0.5f));
  crate->SetActive(false);
  GameObject* other = Box("Other", vec3(-10, 1.1f, 0.5f), vec3(0.5f));
  other->GetComponent<BoxCollider>()->SetEnabled(false);
  Frames(5);
  EXPECT_EQ(zoneCounter->enters, 0);
  zone->SetActive(false);
  crate->SetActive(true);
  Frames(5);
  EXPECT_EQ(zoneCounter->enters, 0);
  zone->SetActive(true);
  Frames(2);
  // Just the crate counts: the other box is active and inside, but its collider is still off.
  EXPECT_EQ(zoneCounter->enters, 1);
}

TEST_F(TriggerTest, ListenersThatDestroyOrSwitchOffObjectsAreSafe) {
  GameObject* a = Box("A", vec3(-10, 1.1f, 0.3f), vec3(0.3f));
  Box("B", vec3(-10, 1.1f, -0.3f), vec3(0.3f));
  // The zone destroys A; A then switches the zone off, so B's entry is never reported.
  zoneCounter->onEnter = [this](Collider& other) { engine->Destroy(other.gameObject()); };
  a->AddComponent<TriggerCounter>()->onEnter = [](Collider& other) { other.gameObject()->SetActive(false); };
  Frames(3);
  // One entry and a living B show that A's listener still ran after the zone had asked for A to be
  // destroyed. Otherwise the zone would have stayed on and destroyed B as well.
  EXPECT_EQ(zoneCounter->enters, 1);
  EXPECT_EQ(engine->Find("A"), nullptr);
  EXPECT_NE(engine->Find("B"), nullptr);
}

TEST_F(TriggerTest, ListenerExceptionIsLoggedAndOthersStillCalled) {
  struct Thrower : Component {
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
  };
  zone->AddComponent<Thrower>();
  // Added after the thrower, so it gets its call only if the exception does not end the round of
  // listeners.
  auto* after = zone->AddComponent<TriggerCounter>();
  Box("Crate", vec3(-10, 1.1f, 0), vec3(0.5f));
  LogCapture log;
  Frames(2);
  EXPECT_EQ(after->enters, 1);
  EXPECT_TRUE(log.Contains("boom"));
}

}  // namespace bh::test
