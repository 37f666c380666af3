// The frame calls Start, FixedUpdate, Update and LateUpdate only where they can
// do something; these check that it still calls every one a scan of all
// objects would, in the same order.
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "CoreTestSupport.h"

namespace bh::test {
namespace {

struct Plain : Component {};
struct OnlyLate : Component {
  void LateUpdate() override {}
};
struct UpdatesInBase : Component {
  void Update() override {}
};
struct FromBase : UpdatesInBase {};
struct HidesNothing : Component {
  using Component::Update;
};

static_assert(FrameHooksOf<Plain>() == 0);
static_assert(FrameHooksOf<OnlyLate>() == kLateUpdateHook);
static_assert(FrameHooksOf<FromBase>() == kUpdateHook, "an override in a base class counts");
static_assert(FrameHooksOf<HidesNothing>() == 0);
static_assert(FrameHooksOf<Recorder>() == kAllFrameHooks);

// Runs `act` from its Update (once), then records like a Recorder.
struct Actor : Recorder {
  std::function<void(Actor&)> act;
  void Update() override {
    Recorder::Update();
    if (auto a = std::exchange(act, nullptr)) a(*this);
  }
};

// Runs `act` from its Start.
struct StartActor : Recorder {
  std::function<void()> act;
  void Start() override {
    Recorder::Start();
    if (act) act();
  }
};

class FrameHooks : public RecorderTest {
 protected:
  Recorder* Add(GameObject* g, const std::string& tag) {
    auto* r = g->AddComponent<Recorder>();
    r->tag = tag;
    return r;
  }
  // The hooks of one frame, without fixed steps (their count depends on dt).
  std::vector<std::string> Frame() {
    log.clear();
    engine->Step(0.01f);
    std::vector<std::string> out;
    for (auto& e : log)
      if (e.find("Fixed") == std::string::npos) out.push_back(e);
    return out;
  }
};

TEST_F(FrameHooks, UpdateOrderIsSceneOrderNotStartOrder) {
  GameObject* a = engine->CreateGameObject("a");
  GameObject* b = engine->CreateGameObject("b");
  Add(b, "b1");
  Frames(1);
  Add(a, "a1");  // an earlier object, started later
  Add(b, "b2");
  Frame();
  EXPECT_EQ(Frame(), (std::vector<std::string>{"a1.Update", "b1.Update", "b2.Update", "a1.LateUpdate",
                                               "b1.LateUpdate", "b2.LateUpdate"}));
}

// Every way a component becomes due for Start after the frames have passed it by.
TEST_F(FrameHooks, LateStartersStartInTheNextFrame) {
  struct Case {
    const char* name;
    std::function<Recorder*(Engine&)> make;   // a component that cannot start yet
    std::function<void(Recorder&)> allow;      // what lets it start
  };
  const Case cases[] = {
      {"enabled later",
       [](Engine& e) {
         auto* r = e.CreateGameObject("o")->AddComponent<Recorder>();
         r->SetEnabled(false);
         return r;
       },
       [](Recorder& r) { r.SetEnabled(true); }},
      {"object activated later",
       [](Engine& e) {
         GameObject* g = e.CreateGameObject("o");
         g->SetActive(false);
         return g->AddComponent<Recorder>();
       },
       [](Recorder& r) { r.gameObject()->SetActive(true); }},
      {"parent activated later",
       [](Engine& e) {
         GameObject* p = e.CreateGameObject("p");
         p->SetActive(false);
         return e.CreateGameObject("o", p->transform())->AddComponent<Recorder>();
       },
       [](Recorder& r) { r.transform()->parent()->gameObject()->SetActive(true); }},
      {"moved under an active parent",
       [](Engine& e) {
         GameObject* p = e.CreateGameObject("p");
         p->SetActive(false);
         return e.CreateGameObject("o", p->transform())->AddComponent<Recorder>();
       },
       [](Recorder& r) { r.transform()->SetParent(nullptr, true); }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.reset();
    engine = MakeEngine("late_start_" + std::to_string(++n));
    Recorder* r = c.make(*engine);
    r->tag = "x";
    Frames(2);
    log.clear();
    c.allow(*r);
    const auto frame = Frame();
    ASSERT_FALSE(frame.empty());
    EXPECT_NE(std::find(frame.begin(), frame.end(), "x.Start"), frame.end());
    EXPECT_NE(std::find(frame.begin(), frame.end(), "x.Update"), frame.end());
  }
}

// Switched on during the Start pass, after the pass went by it: next frame.
TEST_F(FrameHooks, EnabledByALaterStartStartsNextFrame) {
  Recorder* early = Add(engine->CreateGameObject("a"), "a");
  early->SetEnabled(false);
  auto* late = engine->CreateGameObject("b")->AddComponent<StartActor>();
  late->tag = "b";
  late->act = [early] { early->SetEnabled(true); };
  EXPECT_EQ(Frame(), (std::vector<std::string>{"b.Start", "a.OnEnable", "b.Update", "b.LateUpdate"}));
  EXPECT_EQ(Frame(), (std::vector<std::string>{"a.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

// What an Update does to its own object decides whether its siblings after it
// still get this frame's Update.
TEST_F(FrameHooks, AnUpdateThatTurnsItsObjectOffOrDestroysIt) {
  struct Case {
    const char* name;
    std::function<void(Actor&)> act;
    std::vector<std::string> frame;
  };
  const Case cases[] = {
      {"switched off: at once", [](Actor& a) { a.gameObject()->SetActive(false); },
       {"a.Update", "a.OnDisable", "b.OnDisable", "o.Update", "o.LateUpdate"}},
      {"destroyed: at the end of the frame", [](Actor& a) { a.engine().Destroy(a.gameObject()); },
       {"a.Update", "b.Update", "o.Update", "o.LateUpdate", "a.OnDisable", "a.OnDestroy", "b.OnDisable",
        "b.OnDestroy"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.reset();
    engine = MakeEngine("own_object_" + std::to_string(++n));
    GameObject* g = engine->CreateGameObject("g");
    auto* a = g->AddComponent<Actor>();
    a->tag = "a";
    Add(g, "b");
    Add(engine->CreateGameObject("other"), "o");
    Frames(1);
    a->act = c.act;
    EXPECT_EQ(Frame(), c.frame);
    EXPECT_TRUE(Frame().size() <= 2u) << "only the other object is left";
  }
}

TEST_F(FrameHooks, DestroyedComponentsLeaveAndTheRestKeepTheirOrder) {
  std::vector<Recorder*> rs;
  for (const char* t : {"a", "b", "c"}) rs.push_back(Add(engine->CreateGameObject(t), t));
  Frames(1);
  engine->Destroy(rs[1]);
  Frames(1);
  Add(engine->CreateGameObject("d"), "d");
  Frames(1);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"a.Update", "c.Update", "d.Update", "a.LateUpdate", "c.LateUpdate",
                                               "d.LateUpdate"}));
}

// A component made without the typed path may have any hook: it gets them all.
TEST_F(FrameHooks, ComponentMadeElsewhereGetsEveryHook) {
  GameObject* g = engine->CreateGameObject("g");
  auto made = std::make_unique<Recorder>();
  made->tag = "m";
  g->AddComponentInstance(std::move(made));
  Frames(1);
  log.clear();
  engine->Step(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"m.FixedUpdate", "m.Update", "m.LateUpdate"}));
}

}  // namespace
}  // namespace bh::test
