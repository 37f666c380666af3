// On-screen sticks: finger ownership, directions and the look stick's hooks.
#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedJoystick.h"
#include "platform/ui/FloatingJoystick.h"

namespace bh::test {
namespace {

// Sets up both sticks for every test. The fixed ring covers 100 to 300 on both axes, and the
// floating stick's zone covers x 640 to 1280 at full height, so they never overlap. The hooks
// leave a trace: processed counts the look stick's finger steps, and moved stays true from the
// first step until the finger is lifted.
class StickTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GameObject* c = MakeCanvas("Controls", 0);
    // Movement: a 200-unit ring on the left; its half width is the reach.
    move = MakeElement<FixedJoystick>(c, "Move", vec2(200, 200), vec2(200, 200));
    move->gameObject()->AddComponent<Image>();
    move->background = move->GetComponent<RectTransform>();
    auto* knob = engine->CreateGameObject("Knob", move->transform())->AddComponent<RectTransform>();
    knob->sizeDelta = vec2(80, 80);
    move->handle = knob;
    // Look: the whole right half is its zone.
    look = MakeElement<FloatingJoystick>(c, "Look", vec2(960, 360), vec2(640, 720));
    // Fully transparent, but still the target that touches land on; without an enabled image here
    // the stick gets no fingers.
    look->gameObject()->AddComponent<Image>()->color = vec4(0);
    auto* ring = engine->CreateGameObject("Ring", look->transform())->AddComponent<RectTransform>();
    // Half of this width, 80 units, is the reach of the look stick: the finger offset that gives a
    // full direction of 1.
    ring->sizeDelta = vec2(160, 160);
    // The ring is shown under the finger, inside the zone, so it must not take touches itself.
    ring->gameObject()->AddComponent<Image>()->raycastTarget = false;
    look->background = ring;
    look->onFingerProcessed = [this] { ++processed; moved = true; };
    look->onFingerLifted = [this] { moved = false; };
    // One frame passes before a test sends any finger; the look stick's ring is expected to be
    // hidden by then.
    Frame();
  }
  FixedJoystick* move = nullptr;
  FloatingJoystick* look = nullptr;
  int processed = 0;
  bool moved = false;
};

TEST_F(StickTest, FixedStickDirectionFollowsTheFinger) {
  Frame([](Input& in) { in.TouchDown(3, vec2(200, 200)); });
  EXPECT_EQ(move->fingerId(), 3);
  EXPECT_EQ(move->direction(), vec2(0));
  struct Case { vec2 at; vec2 dir; };
  // The direction is the offset from the ring's centre divided by the reach of 100, with its
  // length limited to 1. At (250, 200) that is 50 / 100 = 0.5. At (400, 400) it is (2, 2), which
  // is cut to length 1 and keeps its angle, about 0.707 on each axis.
  for (Case k : {Case{{250, 200}, {0.5f, 0}}, Case{{200, 100}, {0, -1}}, Case{{600, 200}, {1, 0}},
                 Case{{400, 400}, {0.70710678f, 0.70710678f}}}) {
    Frame([&](Input& in) { in.TouchMove(3, k.at); });
    EXPECT_NEAR(move->direction().x, k.dir.x, 1e-4f);
    EXPECT_NEAR(move->direction().y, k.dir.y, 1e-4f);
    EXPECT_LE(glm::length(move->direction()), 1.0001f);
  }
  // The knob follows, clamped to the ring.
  EXPECT_NEAR(glm::length(move->handle->anchoredPosition), 100, 1e-3f);
  Frame([](Input& in) { in.TouchUp(3, vec2(400, 400)); });
  EXPECT_EQ(move->direction(), vec2(0));
  EXPECT_FALSE(move->held());
  EXPECT_EQ(move->handle->anchoredPosition, vec2(0));
}

TEST_F(StickTest, FloatingStickAppearsUnderTheFingerAndReportsEveryStep) {
  GameObject* ring = look->background->gameObject();
  EXPECT_FALSE(ring->activeSelf());
  Frame([](Input& in) { in.TouchDown(1, vec2(1000, 300)); });
  EXPECT_TRUE(ring->activeSelf());
  EXPECT_EQ(look->background->screenRect().center(), vec2(1000, 300));
  // The touch itself counts as a step, even though the direction is still zero.
  EXPECT_EQ(processed, 1);
  EXPECT_TRUE(moved);
  EXPECT_EQ(look->direction(), vec2(0));
  Frame([](Input& in) { in.TouchMove(1, vec2(1040, 300)); });
  EXPECT_EQ(processed, 2);
  EXPECT_NEAR(look->direction().x, 0.5f, 1e-4f);
  Frame();  // a still finger is not processed again
  EXPECT_EQ(processed, 2);
  // Offsets are measured from where the finger went down, not from its last position: 220 - 300 =
  // -80, the full reach, gives -1 on y and nothing on x.
  Frame([](Input& in) { in.TouchMove(1, vec2(1000, 220)); });
  EXPECT_EQ(processed, 3);
  EXPECT_NEAR(look->direction().y, -1, 1e-4f);
  Frame([](Input& in) { in.TouchUp(1, vec2(1000, 220)); });
  EXPECT_FALSE(moved);
  EXPECT_EQ(look->direction(), vec2(0));
  EXPECT_FALSE(ring->activeSelf());
}

TEST_F(StickTest, TwoFingersDriveTwoSticksAtOnce) {
  Frame([](Input& in) {
    in.TouchDown(0, vec2(200, 200));
    in.TouchDown(1, vec2(900, 400));
  });
  EXPECT_EQ(move->fingerId(), 0);
  EXPECT_EQ(look->fingerId(), 1);
  // The first finger moves 100 up with a reach of 100, giving 1; the second moves 40 left with a
  // reach of 80, giving -0.5.
  Frame([](Input& in) {
    in.TouchMove(0, vec2(200, 300));
    in.TouchMove(1, vec2(860, 400));
  });
  EXPECT_NEAR(move->direction().y, 1, 1e-4f);
  EXPECT_NEAR(look->direction().x, -0.5f, 1e-4f);
  // Lifting one leaves the other alone.
  Frame([](Input& in) { in.TouchUp(0, vec2(200, 300)); });
  EXPECT_EQ(move->direction(), vec2(0));
  EXPECT_NEAR(look->direction().x, -0.5f, 1e-4f);
  EXPECT_TRUE(moved);
  // A finger that wanders onto the other stick stays with its own.
  Frame([](Input& in) { in.TouchMove(1, vec2(200, 200)); });
  // The finger is now at the centre of the movement ring, yet that stick must stay free because it
  // takes a finger only on touch down.
  EXPECT_FALSE(move->held());
  EXPECT_EQ(look->fingerId(), 1);
}

TEST_F(StickTest, StickTouchesAreUiTapsNotWorldTaps) {
  EXPECT_TRUE(ui->HandleTap(vec2(200, 200)));
  EXPECT_TRUE(ui->HandleTap(vec2(1000, 500)));
  // This point lies in the gap between the ring, which ends at x 300, and the look zone, which
  // starts at 640.
  EXPECT_FALSE(ui->HandleTap(vec2(600, 600)));
}

TEST_F(StickTest, SwitchedOffImagesTakeNoFingers) {
  // Desktop: the touch images are switched off; the sticks stay but get nothing.
  move->GetComponent<Image>()->SetEnabled(false);
  look->GetComponent<Image>()->SetEnabled(false);
  Frame([](Input& in) {
    in.TouchDown(0, vec2(200, 200));
    in.TouchDown(1, vec2(1000, 300));
  });
  EXPECT_FALSE(move->held());
  EXPECT_FALSE(look->held());
  EXPECT_EQ(processed, 0);
}

TEST_F(StickTest, MouseActsAsFingerZero) {
  // Mouse events reach the sticks as touches of finger 0 after this switch, so it must come before
  // the press.
  engine->input().SetMouseAsTouch(true);
  Frame([](Input& in) { in.MouseMoveTo(vec2(1000, 300)); in.MouseButton(0, true); });
  EXPECT_EQ(look->fingerId(), 0);
  Frame([](Input& in) { in.MouseMoveTo(vec2(1080, 300)); });
  EXPECT_NEAR(look->direction().x, 1, 1e-4f);
  Frame([](Input& in) { in.MouseButton(0, false); });
  EXPECT_FALSE(look->held());
  EXPECT_FALSE(moved);
}

TEST_F(StickTest, DisablingAStickReleasesItsFinger) {
  Frame([](Input& in) { in.TouchDown(1, vec2(1000, 300)); });
  ASSERT_TRUE(moved);
  look->gameObject()->SetActive(false);
  // No frame runs in between: the lifted hook has to fire during SetActive itself, or whatever
  // waits for it would believe the finger is still down.
  EXPECT_FALSE(moved);
  EXPECT_EQ(look->direction(), vec2(0));
}

}  // namespace
}  // namespace bh::test

namespace bh::test {
namespace {

TEST_F(StickTest, ThrowingFingerHookIsLoggedAndTheFrameGoesOn) {
  // Replaces the fixture's hook, so processed and moved no longer follow the look stick in this
  // test.
  look->onFingerProcessed = [] { throw std::runtime_error("hook broke"); };
  LogCapture cap;
  Frame([](Input& in) {
    // Both fingers go down in the same frame, so an exception that escaped from the look stick's
    // hook could keep the other stick from seeing its finger.
    in.TouchDown(1, vec2(1000, 300));
    in.TouchDown(2, vec2(200, 200));
  });
  EXPECT_TRUE(cap.Contains("hook broke"));
  EXPECT_TRUE(look->held());
  EXPECT_EQ(move->fingerId(), 2) << "the other stick still takes its finger";
  // The hook throws on this step too, and the direction must still be updated: 40 / 80 = 0.5.
  Frame([](Input& in) { in.TouchMove(1, vec2(1040, 300)); });
  EXPECT_NEAR(look->direction().x, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace bh::test
