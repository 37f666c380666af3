/*
 * Pins down what one engine step does and in which order. A test system and recording components
 * append to one shared log, so the relative order of system calls, component hooks and sequences
 * can be compared directly. Other tests read the engine clock or count fixed steps to check
 * scaling, the cap after a long frame and holding the world. The log pointers are static and aim
 * at vectors local to a test, so they are set before the engine is made and cleared at the end.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "platform/core/InputScript.h"

namespace bh::test {
namespace {

std::vector<std::string>* gLog = nullptr;

struct OrderSystem : EngineSystem {
  explicit OrderSystem(Engine&) {}
  const char* systemName() const override { return "order"; }
  void FixedStep(float) override { if (gLog) gLog->push_back("sys.FixedStep"); }
  bool HandleTap(vec2) override {
    if (gLog) gLog->push_back("sys.Tap");
    return true;
  }
  void LateStep(float) override { if (gLog) gLog->push_back("sys.LateStep"); }
};

// Calls the base Start first so that the hook is still logged, then starts a sequence that logs
// once per resume. This places sequences among the ordinary hooks in the recorded order.
struct SeqRecorder : Recorder {
  void Start() override {
    Recorder::Start();
    StartCoroutine(Loop());
  }
  Coroutine Loop() {
    for (;;) {
      co_await NextFrame();
      Put("Sequence");
    }
  }
};

TEST(Frame, RunsInTheDocumentedOrder) {
  std::vector<std::string> log;
  gLog = &log;
  Recorder::log = &log;
  auto engine = MakeEngine("frame_order");
  engine->AddSystem(std::make_unique<OrderSystem>(*engine));
  auto* r = engine->CreateGameObject("a")->AddComponent<SeqRecorder>();
  r->tag = "c";
  engine->Step(0.02f);  // first frame: Start, then Update...
  // Drops the one-time hooks of the first frame, so the next step holds only what a steady frame
  // repeats. At 0.02 s that step contains exactly one fixed step.
  log.clear();
  engine->Step(0.02f);
  std::vector<std::string> expect = {"c.FixedUpdate", "sys.FixedStep", "c.Update", "c.Sequence", "c.LateUpdate",
                                     "sys.LateStep"};
  EXPECT_EQ(log, expect);
  engine->Destroy(r->gameObject());
  engine->Step(0.02f);
  EXPECT_EQ(log.back(), "c.OnDestroy") << "deferred destroys come last";
  gLog = nullptr;
  Recorder::log = nullptr;
}

TEST(Frame, TapsReachSystemsAfterFixedStepsAndBeforeStart) {
  std::vector<std::string> log;
  gLog = &log;
  Recorder::log = &log;
  auto engine = MakeEngine("frame_taps");
  engine->AddSystem(std::make_unique<OrderSystem>(*engine));
  std::string err;
  // A delay of 0 makes the press fall due in the first step, the same frame in which the component
  // gets its Start.
  auto script = InputScript::Parse("0 mouse down\n", err);
  ASSERT_TRUE(script) << err;
  engine->SetInputScript(std::make_unique<InputScript>(std::move(*script)));
  engine->CreateGameObject("a")->AddComponent<Recorder>()->tag = "c";
  log.clear();
  engine->Step(0.02f);
  ASSERT_GE(log.size(), 3u);
  // The component's own FixedUpdate is absent ahead of its Start: a component that has not started
  // takes no part in fixed steps.
  EXPECT_EQ(log[0], "sys.FixedStep");
  EXPECT_EQ(log[1], "sys.Tap");
  EXPECT_EQ(log[2], "c.Start");
  gLog = nullptr;
  Recorder::log = nullptr;
}

TEST(Frame, FixedStepsAre50HzAndCappedAfterAStall) {
  auto engine = MakeEngine("frame_fixed");
  struct Fixed : Component {
    int n = 0;
    void FixedUpdate() override { ++n; }
  };
  auto* f = engine->CreateGameObject("f")->AddComponent<Fixed>();
  // A step of zero length lets Start run without adding time, so the count below begins from an
  // empty accumulator.
  engine->Step(0.0f);  // Start
  for (int i = 0; i < 50; ++i) engine->Step(0.02f);
  EXPECT_EQ(f->n, 50);
  engine->Step(5.0f);  // a stall does not spiral
  // Five seconds at 50 Hz would be 250 fixed steps, but only 8 are run: 50 + 8 = 58.
  EXPECT_EQ(f->n, 58);
  engine->time().timeScale = 0;
  engine->Step(1.0f);
  engine->Step(1.0f);
  EXPECT_LE(f->n, 59) << "no fixed steps while time is stopped (one may be left in the accumulator)";
}

TEST(Frame, TimeCountsScaledAndUnscaled) {
  auto engine = MakeEngine("frame_time");
  engine->time().timeScale = 0.5f;
  for (int i = 0; i < 10; ++i) engine->Step(0.1f);
  // Ten steps of 0.1 s give 1.0 s unscaled and 0.5 s scaled. deltaTime is the scaled value, 0.1 x
  // 0.5 = 0.05.
  EXPECT_NEAR(engine->time().time, 0.5, 1e-6);
  EXPECT_NEAR(engine->time().unscaledTime, 1.0, 1e-6);
  EXPECT_EQ(engine->time().frameCount, 10);
  EXPECT_NEAR(engine->time().deltaTime, 0.05f, 1e-6);
}

TEST(Frame, HeldWorldDoesNotAdvance) {
  auto engine = MakeEngine("frame_held");
  auto* c = engine->CreateGameObject("a")->AddComponent<Recorder>();
  (void)c;
  // Gets Start out of the way before recording begins, so that an empty log later means the
  // regular hooks were held back too.
  engine->Step(0.02f);
  double t = engine->time().time;
  engine->SetWorldHeld(true);
  std::vector<std::string> log;
  Recorder::log = &log;
  for (int i = 0; i < 5; ++i) engine->Step(0.02f);
  EXPECT_TRUE(log.empty());
  // Compared exactly, without a tolerance, because a held world must leave the clock untouched
  // rather than add a small amount.
  EXPECT_EQ(engine->time().time, t);
  engine->SetWorldHeld(false);
  engine->Step(0.02f);
  EXPECT_FALSE(log.empty());
  Recorder::log = nullptr;
}

TEST(Frame, ApplicationPauseAndFocusReachActiveComponents) {
  struct P : Component {
    std::vector<std::string> got;
    void OnApplicationPause(bool p) override { got.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { got.push_back(f ? "focus" : "blur"); }
  };
  auto engine = MakeEngine("frame_pause");
  auto* a = engine->CreateGameObject("a")->AddComponent<P>();
  GameObject* off = engine->CreateGameObject("off");
  auto* b = off->AddComponent<P>();
  off->SetActive(false);
  // Pressed before focus is lost, because no key-up event follows; the notification itself has to
  // release the key.
  engine->input().KeyDown(Key::W);
  engine->NotifyApplicationFocus(false);
  engine->NotifyApplicationPause(true);
  engine->NotifyApplicationPause(false);
  EXPECT_EQ(a->got, (std::vector<std::string>{"blur", "pause", "resume"}));
  EXPECT_TRUE(b->got.empty());
  EXPECT_FALSE(engine->input().GetKey(Key::W)) << "keys held when focus went are released";
}

}  // namespace
}  // namespace bh::test
