/*
 * Checks the order and timing of component hooks, destruction, activation, lookups and transform
 * changes on a headless engine. Most of the object tests share one log: each Recorder appends its
 * tag and hook name, and a test clears that log after its setup when only later hooks matter. The
 * engine is then stepped by hand, because Start, updates and final removal happen inside a frame,
 * while Awake, OnEnable and OnDisable run within the call that causes them. The transform tests
 * read poses, versions and watcher counts directly and need no frame.
 */
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "platform/core/Log.h"

namespace bh::test {
namespace {

// Fails on every Update. The count goes up before the throw, so it shows how often the hook was
// entered although it never finishes normally.
struct Thrower : Component {
  int updates = 0;
  void Update() override {
    ++updates;
    throw std::runtime_error("boom");
  }
};

// Destroys the next object from its own OnDestroy.
struct Chain : Component {
  // A Ref reads empty once its object is gone, so OnDestroy can test it first; a raw pointer could
  // dangle by then.
  Ref<GameObject> next;
  void OnDestroy() override {
    if (next) gameObject()->engine().Destroy(next.Get());
  }
};

struct Counter : Component {
  int updates = 0;
  void Update() override { ++updates; }
};

using ObjectModel = RecorderTest;

TEST_F(ObjectModel, AwakeAndOnEnableAtOnceStartBeforeFirstUpdate) {
  GameObject* g = engine->CreateGameObject("a");
  g->AddComponent<Recorder>();
  EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  log.clear();
  engine->Step(0.02f);
  // Ends the test here if hooks are missing, since the indexing below would otherwise read past
  // the end of the log.
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], "r.Start");
  EXPECT_EQ(log[1], "r.Update");
  EXPECT_EQ(log[2], "r.LateUpdate");
}

// A component added to an inactive object gets no hook at all, not even Awake, however many frames
// pass. The activation itself then runs Awake and OnEnable, before any further frame.
TEST_F(ObjectModel, InactiveObjectWakesOnFirstActivation) {
  GameObject* g = engine->CreateGameObject("a");
  g->SetActive(false);
  g->AddComponent<Recorder>();
  Frames(2);
  EXPECT_TRUE(log.empty());
  g->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(ObjectModel, DestroyIsDeferredToEndOfFrameAndRefReadsEmpty) {
  GameObject* g = engine->CreateGameObject("a");
  auto* r = g->AddComponent<Recorder>();
  GameObject* child = engine->CreateGameObject("child", g->transform());
  // Taken before the Destroy, because after the step the raw pointers g, r and child no longer
  // point at live objects and only the Refs may be read. Only g is destroyed by name; its child
  // and component must go with it.
  Ref<GameObject> ref(g), childRef(child);
  Ref<Recorder> compRef(r);
  engine->Destroy(g);
  EXPECT_TRUE(ref);  // still there until the frame ends
  EXPECT_TRUE(g->IsDestroying());
  engine->Step(0.02f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(compRef);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_NE(std::find(log.begin(), log.end(), "r.OnDestroy"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "r.Update"), log.end()) << "a destroyed object is not updated";
}

// Destroying a component takes only that component away at the end of the frame; its object can
// still be found by name.
TEST_F(ObjectModel, DestroyComponentKeepsObject) {
  GameObject* g = engine->CreateGameObject("a");
  auto* r = g->AddComponent<Recorder>();
  Ref<Recorder> ref(r);
  engine->Destroy(r);
  engine->Step(0.02f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(engine->Find("a"), g);
}

TEST_F(ObjectModel, SetActiveIsImmediateAndReachesChildren) {
  GameObject* p = engine->CreateGameObject("p");
  GameObject* c = engine->CreateGameObject("c", p->transform());
  auto* rc = c->AddComponent<Recorder>();
  rc->tag = "c";
  Frames(1);
  log.clear();
  p->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable"}));
  EXPECT_FALSE(c->activeInHierarchy());
  // Switching the parent off leaves the child's own flag set, which is why reactivating the parent
  // alone is enough to bring the child back.
  EXPECT_TRUE(c->activeSelf());
  EXPECT_EQ(engine->Find("c"), nullptr);
  Frames(1);
  // The one entry is the OnDisable from above; a frame that still updated the child would have
  // added more.
  EXPECT_EQ(log.size(), 1u) << "no updates while inactive";
  p->SetActive(true);
  EXPECT_EQ(log.back(), "c.OnEnable");
}

TEST_F(ObjectModel, FindsByNameTagTypeAndChildren) {
  GameObject* a = engine->CreateGameObject("a");
  a->SetTag("Player");
  GameObject* b = engine->CreateGameObject("b", a->transform());
  auto* cnt = b->AddComponent<Counter>();
  EXPECT_EQ(engine->Find("a"), a);
  EXPECT_EQ(engine->Find("a/b"), b);
  EXPECT_EQ(engine->FindWithTag("Player"), a);
  EXPECT_EQ(engine->FindObjectOfType<Counter>(), cnt);
  EXPECT_EQ(a->GetComponentInChildren<Counter>(), cnt);
  // The search upwards begins at the object itself, so b finds its own component.
  EXPECT_EQ(b->GetComponentInParent<Counter>(), cnt);
  EXPECT_EQ(a->transform()->Find("b"), b->transform());
  // From here on a plain lookup must skip the inactive b, and only the calls passing true still
  // find its component.
  b->SetActive(false);
  EXPECT_EQ(engine->FindObjectOfType<Counter>(), nullptr);
  EXPECT_EQ(engine->FindObjectOfType<Counter>(true), cnt);
  EXPECT_EQ(a->GetComponentInChildren<Counter>(), nullptr);
  EXPECT_EQ(a->GetComponentInChildren<Counter>(true), cnt);
}

TEST_F(ObjectModel, ExceptionInHookIsLoggedAndFrameGoesOn) {
  LogCapture cap;
  GameObject* g = engine->CreateGameObject("Bomb");
  auto* t = g->AddComponent<Thrower>();
  // Created after the bomb, so its Update comes later in the frame and would be lost if the
  // exception cut the frame short.
  auto* c = engine->CreateGameObject("after")->AddComponent<Counter>();
  Frames(3);
  // Three frames give three entries and three log reports: a component that throws is neither
  // switched off nor silenced afterwards.
  EXPECT_EQ(t->updates, 3);
  EXPECT_EQ(c->updates, 3);
  EXPECT_EQ(cap.Count("Exception in Bomb/"), 3);
  EXPECT_TRUE(cap.Contains(".Update: boom"));
}

TEST_F(ObjectModel, OnDestroyMayDestroyOthers) {
  GameObject* a = engine->CreateGameObject("a");
  GameObject* b = engine->CreateGameObject("b");
  a->AddComponent<Chain>()->next = b;
  Ref<GameObject> rb(b);
  engine->Destroy(a);
  // One step must be enough: b is asked to go while the end of the frame is already removing a,
  // and still leaves in that same frame.
  engine->Step(0.02f);
  EXPECT_FALSE(rb);
}

// Each link is requested only while the one before it is being destroyed: a asks for b, then b
// asks for c. Handling just the requests known when the removal began would leave c, or skip its
// OnDestroy.
TEST_F(ObjectModel, ObjectsDestroyedFromOnDestroyGetTheirOwnOnDestroy) {
  GameObject* a = engine->CreateGameObject("a");
  GameObject* b = engine->CreateGameObject("b");
  GameObject* c = engine->CreateGameObject("c");
  a->AddComponent<Chain>()->next = b;
  b->AddComponent<Chain>()->next = c;
  b->AddComponent<Recorder>()->tag = "b";
  c->AddComponent<Recorder>()->tag = "c";
  log.clear();
  engine->Destroy(a);
  engine->Step(0.02f);
  EXPECT_EQ(std::count(log.begin(), log.end(), "b.OnDestroy"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "c.OnDestroy"), 1);
  EXPECT_TRUE(engine->objects().empty());
}

TEST_F(ObjectModel, ChildThenParentDestroyedInOneFrameEachRunOnce) {
  GameObject* parent = engine->CreateGameObject("parent");
  GameObject* child = engine->CreateGameObject("child", parent->transform());
  parent->AddComponent<Recorder>()->tag = "p";
  child->AddComponent<Recorder>()->tag = "c";
  engine->Step(0.02f);
  log.clear();
  // The child is now due twice, by its own request and as part of its parent, yet its OnDestroy
  // must run once.
  engine->Destroy(child);
  engine->Destroy(parent);
  engine->Step(0.02f);
  EXPECT_EQ(std::count(log.begin(), log.end(), "c.OnDestroy"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "p.OnDestroy"), 1);
  EXPECT_TRUE(engine->objects().empty());
}

TEST_F(ObjectModel, OnDestroyDestroyingASiblingComponentRunsItOnce) {
  struct Dropper : Component {
    // Typed as the base class, so it can refer to any component.
    Ref<Component> other;
    void OnDestroy() override {
      if (other) gameObject()->engine().Destroy(other.Get());
    }
  };
  GameObject* g = engine->CreateGameObject("g");
  auto* d = g->AddComponent<Dropper>();
  auto* r = g->AddComponent<Recorder>();
  d->other = r;
  log.clear();
  engine->Destroy(g);
  engine->Step(0.02f);
  // A second frame, so that a request left over from the first would show up as another OnDestroy.
  engine->Step(0.02f);
  EXPECT_EQ(std::count(log.begin(), log.end(), "r.OnDestroy"), 1);
}

TEST(TransformMath, EulerRoundTripAndDirections) {
  struct Case { vec3 euler; };
  for (vec3 e : {vec3(0, 90, 0), vec3(30, 45, 10), vec3(350, 200, 0), vec3(80, 0, 0)}) {
    quat q = EulerDeg(e);
    vec3 back = ToEulerDeg(q);
    // Compares the rotations and not the angles, because different Euler triples can describe the
    // same rotation.
    EXPECT_LT(AngleDeg(q, EulerDeg(back)), 0.05f) << e.x << " " << e.y << " " << e.z;
  }
  quat yaw90 = EulerDeg(0, 90, 0);
  vec3 f = yaw90 * kForward;
  EXPECT_NEAR(f.x, 1, 1e-5);  // left-handed: yaw +90 looks along +X
  vec3 down = EulerDeg(90, 0, 0) * kForward;
  EXPECT_NEAR(down.y, -1, 1e-5);  // pitch +90 looks down
  quat look = LookRotation(vec3(1, 0, 1));
  // Equal x and z lie halfway between forward and right, hence a yaw of 45.
  EXPECT_NEAR(ToEulerDeg(look).y, 45, 1e-3);
}

TEST_F(ObjectModel, TransformHierarchyKeepsWorldPose) {
  GameObject* p = engine->CreateGameObject("p");
  p->transform()->SetPosition(vec3(10, 0, 0));
  p->transform()->SetRotation(EulerDeg(0, 90, 0));
  GameObject* c = engine->CreateGameObject("c");
  c->transform()->SetPosition(vec3(10, 0, 5));
  c->transform()->SetParent(p->transform(), true);
  EXPECT_NEAR(glm::length(c->transform()->position() - vec3(10, 0, 5)), 0, 1e-4);
  // The child is 5 along world Z from the parent. A parent yawed by 90 has its local +X along
  // world -Z, so that offset becomes local x = -5.
  EXPECT_NEAR(c->transform()->localPosition().x, -5, 1e-4);
  p->transform()->SetPosition(vec3(0, 0, 0));
  EXPECT_NEAR(glm::length(c->transform()->position() - vec3(0, 0, 5)), 0, 1e-4);
  uint64_t v = c->transform()->version();
  p->transform()->Translate(vec3(0, 1, 0), true);
  EXPECT_GT(c->transform()->version(), v) << "a parent move changes the child's version";
  // Turning from no rotation towards yaw 90 with a limit of 30 degrees must stop at yaw 30.
  EXPECT_NEAR(RotateTowards(quat(1, 0, 0, 0), EulerDeg(0, 90, 0), 30).y, EulerDeg(0, 30, 0).y, 1e-4);
}

// Versions are remembered between changes; each change must still reach every
// object below it, and only those, whichever order they were read in before.
TEST_F(ObjectModel, TransformVersionsFollowEveryChangeAboveThem) {
  GameObject* root = engine->CreateGameObject("root");
  GameObject* mid = engine->CreateGameObject("mid");
  GameObject* leaf = engine->CreateGameObject("leaf");
  GameObject* other = engine->CreateGameObject("other");
  mid->transform()->SetParent(root->transform());
  leaf->transform()->SetParent(mid->transform());
  struct Case {
    const char* change;
    std::function<void()> apply;
    bool root, mid, leaf, other;
  };
  // The cases run in order on the same tree and build on each other: leaf hangs under other from
  // the fifth on, so the sixth must change leaf too, while root and mid stay as they were.
  const std::vector<Case> cases = {
      {"root moves", [&] { root->transform()->Translate(vec3(1, 0, 0)); }, true, true, true, false},
      {"mid turns", [&] { mid->transform()->Rotate(vec3(0, 30, 0)); }, false, true, true, false},
      {"leaf scales", [&] { leaf->transform()->SetLocalScale(vec3(2)); }, false, false, true, false},
      {"other moves", [&] { other->transform()->SetPosition(vec3(0, 3, 0)); }, false, false, false, true},
      {"leaf moves to other", [&] { leaf->transform()->SetParent(other->transform()); }, false, false, true, false},
      {"other moves again", [&] { other->transform()->Translate(vec3(0, 1, 0)); }, false, false, true, true},
  };
  // Same order as the flags in expect, since both are read with one index.
  GameObject* objs[] = {root, mid, leaf, other};
  for (const Case& c : cases) {
    // Read leaf first, so its parents' remembered versions are filled in on the way.
    uint64_t before[4];
    for (int i = 3; i >= 0; --i) before[i] = objs[i]->transform()->version();
    c.apply();
    const bool expect[] = {c.root, c.mid, c.leaf, c.other};
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(objs[i]->transform()->version() != before[i], expect[i]) << c.change << ": " << objs[i]->name();
  }
}

struct MoveCounter : TransformWatcher {
  int moves = 0;
  void TransformMoved() override { ++moves; }
};

// A watcher hears of the changes that move its transform in the world, through
// every change of the tree above it, and of no others.
TEST_F(ObjectModel, WatchersHearOfEveryMoveOfTheirTransformAndNoOther) {
  GameObject* root = engine->CreateGameObject("root");
  GameObject* mid = engine->CreateGameObject("mid", root->transform());
  GameObject* leaf = engine->CreateGameObject("leaf", mid->transform());
  GameObject* below = engine->CreateGameObject("below", leaf->transform());
  GameObject* other = engine->CreateGameObject("other");
  // Locals that the transforms are given by address, so both must be unwatched before the test
  // body ends: onLeaf by one of the cases, onBelow by the last line.
  MoveCounter onLeaf, onBelow;
  leaf->transform()->Watch(&onLeaf);
  struct Case {
    const char* change;
    std::function<void()> apply;
    bool leafMoves, belowMoves;
  };
  // Order matters here as well. The third case moves below while nothing watches it yet, so both
  // flags are false; after the fifth the same object is heard. Once onLeaf is unwatched its flag
  // stays false even when leaf itself moves.
  const std::vector<Case> cases = {
      {"the watched one moves", [&] { leaf->transform()->Translate(vec3(1, 0, 0)); }, true, false},
      {"its grandparent turns", [&] { root->transform()->Rotate(vec3(0, 30, 0)); }, true, false},
      {"one below it moves", [&] { below->transform()->SetLocalPosition(vec3(0, 1, 0)); }, false, false},
      {"an unrelated one moves", [&] { other->transform()->SetPosition(vec3(0, 3, 0)); }, false, false},
      {"a second watcher below", [&] { below->transform()->Watch(&onBelow); }, false, false},
      {"the one below moves again", [&] { below->transform()->SetLocalScale(vec3(2)); }, false, true},
      {"it goes under the other", [&] { leaf->transform()->SetParent(other->transform()); }, true, true},
      {"its old parent moves", [&] { mid->transform()->Translate(vec3(0, 1, 0)); }, false, false},
      {"its new parent moves", [&] { other->transform()->Translate(vec3(0, 1, 0)); }, true, true},
      {"the first watcher stops", [&] { leaf->transform()->Unwatch(&onLeaf); }, false, false},
      {"the new parent moves again", [&] { other->transform()->SetLocalScale(vec3(3)); }, false, true},
      {"the one below leaves for the root", [&] { below->transform()->SetParent(root->transform()); }, false, true},
      {"its first parent moves", [&] { leaf->transform()->Translate(vec3(1, 0, 0)); }, false, false},
      {"its new parent moves", [&] { root->transform()->Translate(vec3(1, 0, 0)); }, false, true},
  };
  for (const Case& c : cases) {
    // The counts run on across cases, so each case compares with its own start. Only whether a
    // watcher was called is checked, not how many times.
    const int leafBefore = onLeaf.moves, belowBefore = onBelow.moves;
    c.apply();
    EXPECT_EQ(onLeaf.moves != leafBefore, c.leafMoves) << c.change;
    EXPECT_EQ(onBelow.moves != belowBefore, c.belowMoves) << c.change;
  }
  // The engine and its objects outlive this function, so a watcher left registered would be a
  // dangling pointer.
  below->transform()->Unwatch(&onBelow);
}

}  // namespace
}  // namespace bh::test
