/*
 * Checks how coroutines started on a component run, wait and end. The Seq component supplies short
 * sequences that leave marks in its steps vector; a test starts one, advances the engine by a set
 * number of frames or seconds, then compares the marks. Nothing runs between engine steps, so the
 * frame count and time scale fully decide how far a sequence has got. A second part covers delayed
 * removal of objects, which depends on the same stepped clock.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "platform/core/Log.h"

namespace bh::test {
namespace {

struct Seq : Component {
  std::vector<std::string> steps;
  Coroutine WaitThenMark(double s, std::string mark) {
    co_await Wait(s);
    steps.push_back(mark);
  }
  Coroutine Inner() {
    steps.push_back("inner-start");
    co_await Wait(0.5);
    steps.push_back("inner-end");
  }
  Coroutine Outer() {
    steps.push_back("outer-start");
    co_await Inner();
    steps.push_back("outer-end");
  }
  Coroutine Throws() {
    co_await NextFrame();
    throw std::runtime_error("bad sequence");
  }
  // Takes a pointer so that the condition reads the caller's variable anew at each check; a copy
  // would stay at its starting value and the wait would never end.
  Coroutine UntilFlag(bool* flag) {
    co_await WaitUntil([flag] { return *flag; });
    steps.push_back("flag");
  }
  Coroutine Immediate() {
    steps.push_back("ran");
    co_return;
  }
};

class Sequences : public EngineTest {
 protected:
  Seq* Make() { return engine->CreateGameObject("seq")->AddComponent<Seq>(); }
};

// No frame is stepped here, so the mark can only come from StartCoroutine itself. A sequence that
// ends without waiting is no longer counted as running.
TEST_F(Sequences, RunsAtOnceToTheFirstWait) {
  Seq* s = Make();
  s->StartCoroutine(s->Immediate());
  EXPECT_EQ(s->steps, (std::vector<std::string>{"ran"}));
  EXPECT_EQ(s->runningCoroutines(), 0);
}

TEST_F(Sequences, WaitCountsScaledGameTime) {
  Seq* s = Make();
  s->StartCoroutine(s->WaitThenMark(1.0, "done"));
  // 49 frames of 0.02 s make 0.98 s, just short of the wait. Two more reach 1.02 s, which leaves a
  // frame of slack for rounding in the summed time.
  Frames(49, 0.02f);
  EXPECT_TRUE(s->steps.empty());
  Frames(2, 0.02f);
  EXPECT_EQ(s->steps, (std::vector<std::string>{"done"}));
}

TEST_F(Sequences, WaitDoesNotAdvanceAtTimeScaleZero) {
  Seq* s = Make();
  s->StartCoroutine(s->WaitThenMark(0.1, "done"));
  engine->time().timeScale = 0;
  // Six seconds of frames pass with the scale at zero and must count for nothing. Afterwards 6 x
  // 0.02 = 0.12 s is enough for the 0.1 s wait.
  Frames(300, 0.02f);
  EXPECT_TRUE(s->steps.empty());
  engine->time().timeScale = 1;
  Frames(6, 0.02f);
  EXPECT_EQ(s->steps.size(), 1u);
}

TEST_F(Sequences, ZeroWaitStillYieldsAFrame) {
  Seq* s = Make();
  s->StartCoroutine(s->WaitThenMark(0, "done"));
  // A wait of zero still suspends, so code after it cannot run inside the StartCoroutine call.
  EXPECT_TRUE(s->steps.empty());
  Frames(1);
  EXPECT_EQ(s->steps.size(), 1u);
}

TEST_F(Sequences, NestedSequenceResumesItsCaller) {
  Seq* s = Make();
  s->StartCoroutine(s->Outer());
  // Starting the outer sequence runs straight into the inner one up to its wait. The 0.6 s that
  // follow cover that 0.5 s wait, and the outer sequence then finishes without a wait of its own.
  EXPECT_EQ(s->steps, (std::vector<std::string>{"outer-start", "inner-start"}));
  Seconds(0.6);
  EXPECT_EQ(s->steps, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
}

TEST_F(Sequences, WaitUntilChecksEveryFrame) {
  Seq* s = Make();
  bool flag = false;
  s->StartCoroutine(s->UntilFlag(&flag));
  Frames(10);
  EXPECT_TRUE(s->steps.empty());
  flag = true;
  Frames(1);
  EXPECT_EQ(s->steps, (std::vector<std::string>{"flag"}));
}

TEST_F(Sequences, StoppedByDestroyOrDeactivationNeverResume) {
  struct Case { const char* what; std::function<void(Engine&, Seq*)> stop; };
  std::vector<Case> cases = {
      {"destroy object", [](Engine& e, Seq* s) { e.Destroy(s->gameObject()); }},
      {"destroy component", [](Engine& e, Seq* s) { e.Destroy(s); }},
      {"deactivate object", [](Engine&, Seq* s) { s->gameObject()->SetActive(false); }},
      {"deactivate parent", [](Engine& e, Seq* s) {
         // Only the parent is switched off, so the sequence has to stop because its object became
         // inactive through the hierarchy.
         GameObject* p = e.CreateGameObject("parent");
         s->transform()->SetParent(p->transform());
         p->SetActive(false);
       }},
      {"stop all", [](Engine&, Seq* s) { s->StopAllCoroutines(); }},
  };
  for (auto& c : cases) {
    Seq* s = Make();
    // The counter is a local of the test, not a field of the component, so it can still be read
    // once the destroy cases have removed the component.
    int resumed = 0;
    struct Local {
      static Coroutine Count(int* n) {
        for (;;) {
          co_await NextFrame();
          ++*n;
        }
      }
    };
    s->StartCoroutine(Local::Count(&resumed));
    Frames(2);
    EXPECT_EQ(resumed, 2) << c.what;
    c.stop(*engine, s);
    Frames(3);
    EXPECT_EQ(resumed, 2) << c.what;
  }
}

TEST_F(Sequences, ReactivationDoesNotRestartStoppedSequences) {
  Seq* s = Make();
  s->StartCoroutine(s->WaitThenMark(0.1, "done"));
  s->gameObject()->SetActive(false);
  s->gameObject()->SetActive(true);
  // Half a second is well past the 0.1 s wait, so a sequence that had merely been paused would
  // have left its mark by now.
  Seconds(0.5);
  EXPECT_TRUE(s->steps.empty());
}

TEST_F(Sequences, StartOnInactiveObjectDoesNothing) {
  Seq* s = Make();
  s->gameObject()->SetActive(false);
  // Immediate would record "ran" as soon as its body began. The empty steps show that creating the
  // coroutine runs none of it, and that a refused start returns 0.
  EXPECT_EQ(s->StartCoroutine(s->Immediate()), 0);
  EXPECT_TRUE(s->steps.empty());
}

TEST_F(Sequences, ExceptionEndsTheSequenceAndIsLogged) {
  LogCapture cap;
  Seq* s = Make();
  s->StartCoroutine(s->Throws());
  Frames(3);
  EXPECT_EQ(s->runningCoroutines(), 0);
  EXPECT_TRUE(cap.Contains("bad sequence"));
  // Make names the object "seq", so this checks that the log line tells which object the failed
  // sequence belonged to.
  EXPECT_TRUE(cap.Contains("seq/"));
}

TEST_F(Sequences, StopCoroutineFromInsideItself) {
  struct SelfStop : Component {
    int after = 0;
    Coroutine Run() {
      co_await NextFrame();
      // The call returns into the running body, which goes on to the next co_await. It must not be
      // resumed from there, so after stays 0.
      StopAllCoroutines();
      co_await NextFrame();
      ++after;
    }
  };
  auto* s = engine->CreateGameObject("x")->AddComponent<SelfStop>();
  s->StartCoroutine(s->Run());
  Frames(4);
  EXPECT_EQ(s->after, 0);
}

}  // namespace
}  // namespace bh::test

namespace bh::test {
namespace {

struct Idle : Component {};

// Remove hides at once and destroys at the end of the frame; DestroyAfter
// waits scaled game time and stops with its component.
TEST(RemoveAndDestroyAfter, TakeEffectWhenTheySay) {
  auto engine = MakeEngine("remove_destroy_after");
  Ref<GameObject> a = engine->CreateGameObject("a");
  Remove(a.Get());
  EXPECT_FALSE(a.Get()->activeSelf()) << "hidden at once";
  engine->Step(0.02f);
  EXPECT_FALSE(a) << "gone at the end of the frame";
  Remove(nullptr);

  Ref<GameObject> b = engine->CreateGameObject("b");
  b.Get()->AddComponent<Idle>()->DestroyAfter(1.0f);
  engine->time().timeScale = 0.5f;
  for (int i = 0; i < 90; ++i) engine->Step(0.02f);  // 1.8 s real, 0.9 s of game time
  EXPECT_TRUE(b);
  // Adds 15 x 0.02 x 0.5 = 0.15 s of game time, taking the total from 0.9 s to 1.05 s, past the 1
  // s delay.
  for (int i = 0; i < 15; ++i) engine->Step(0.02f);
  EXPECT_FALSE(b);

  Ref<GameObject> c = engine->CreateGameObject("c");
  Ref<Idle> timer = c.Get()->AddComponent<Idle>();
  timer->DestroyAfter(0.1f);
  engine->Destroy(timer.Get());
  // The scale is still 0.5, so these frames give 0.2 s of game time, twice the 0.1 s delay that
  // was cancelled.
  for (int i = 0; i < 20; ++i) engine->Step(0.02f);
  EXPECT_TRUE(c) << "the countdown went with its component";
}

}  // namespace
}  // namespace bh::test
