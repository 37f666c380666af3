/*
 * Drives the player's controller through keys, mouse, touch, gamepad and input scripts and checks
 * the movement, view, jump, fall and ride that result. Input is queued with Key() or Next(), or
 * played from a script, and takes effect in the next frame; the tests then read the controller's
 * fields or the transform. bodyRotationX and camRotationY are the look targets in degrees, and the
 * body itself turns to its target over the following frames. Desktop tests go through Desktop(),
 * which sets the device before anything is built; the others run as mobile.
 */
#include <cmath>

#include "PlayerTestSupport.h"
#include "platform/core/InputScript.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MovingPlatform.h"
#include "platform/ui/RectTransform.h"
#include "player/LookJoystick.h"
#include "player/PlayerUpgrades.h"
#include "player/valueTool.h"
#include "state/SpawnPlayer.h"

namespace bh::test {
namespace {

class ControllerTest : public PlayerTest {
 protected:
  FPSController* Desktop() {
    StaticS::_Device = "desktop";
    World();
    return Player();
  }
  // Horizontal direction of this frame's move, in the body's own axes.
  static vec2 LocalMove(FPSController* p) {
    // Takes the body's turn out, so (0, 1) is forward and (1, 0) is right whichever way it faces.
    // The vertical part, where gravity acts, is dropped, and a length up to 1e-4 counts as
    // standing still, which also keeps normalize away from a zero vector.
    vec3 local = p->transform()->InverseTransformDirection(p->moveDirection);
    vec2 d(local.x, local.z);
    return glm::length(d) > 1e-4f ? glm::normalize(d) : vec2(0);
  }
};

TEST_F(ControllerTest, KeyLatchesPickOneDirectionInFixedOrder) {
  FPSController* p = Desktop();
  ASSERT_NE(p, nullptr);
  Key(bh::Key::W, true);
  Frames(1);
  EXPECT_EQ(LocalMove(p), vec2(0, 1));
  Key(bh::Key::D, true);
  Frames(1);
  EXPECT_EQ(LocalMove(p), vec2(0, 1)) << "W before D in the order: no diagonal";
  Key(bh::Key::W, false);
  Frames(1);
  // D stayed latched while W had priority, so it takes over without a new press.
  EXPECT_EQ(LocalMove(p), vec2(1, 0));
  Key(bh::Key::D, false);
  Frames(1);
  EXPECT_EQ(LocalMove(p), vec2(0));
}

TEST_F(ControllerTest, PressAndReleaseInOneFrameDoesNotMove) {
  FPSController* p = Desktop();
  // Both events arrive in one input step, before the controller moves the body, so the latch is
  // already clear by then.
  Next([](Input& in) { in.KeyDown(bh::Key::A); in.KeyUp(bh::Key::A); });
  Frames(1);
  EXPECT_EQ(p->StateA, 0);
  EXPECT_EQ(LocalMove(p), vec2(0));
}

TEST_F(ControllerTest, DeadPlayerKeepsLatchesCleared) {
  FPSController* p = Desktop();
  Key(bh::Key::S, true);
  Frames(1);
  EXPECT_EQ(p->StateS, 1);
  // S is still held down here; death clears its latch all the same, and the new press of W below
  // is not latched either.
  StaticS::_StatePlayer = "dead";
  Frames(1);
  EXPECT_EQ(p->StateS, 0);
  Key(bh::Key::W, true);
  Frames(1);
  EXPECT_EQ(p->StateW, 0);
  EXPECT_EQ(LocalMove(p), vec2(0));
  EXPECT_LT(p->moveDirection.y, 0) << "gravity goes on";
}

TEST_F(ControllerTest, WalkingSwitchesTheBodyBackOnWithoutACarrier) {
  FPSController* p = Desktop();
  // On a carrier a still player rides with the body switched off, so this case needs a player
  // without one.
  ASSERT_FALSE(p->ParentWorld);
  p->m_CharacterController->SetEnabled(false);
  Frames(2);
  EXPECT_FALSE(p->m_CharacterController->enabled()) << "standing still leaves the body alone";
  Key(bh::Key::W, true);
  Frames(1);
  EXPECT_TRUE(p->m_CharacterController->enabled());
}

TEST_F(ControllerTest, PitchStaysWithinEightyDegrees) {
  FPSController* p = Desktop();
  // Both moves overshoot by far. The second starts from +80 and has to cross the whole range to
  // stop at -80.
  for (float dy : {5000.0f, -20000.0f}) {
    Next([dy](Input& in) { in.MouseMoveBy(vec2(0, dy)); });
    Frames(1);
    EXPECT_FLOAT_EQ(p->camRotationY, dy > 0 ? 80.0f : -80.0f);
  }
}

TEST_F(ControllerTest, MouseAxisOneTurnsThreeDegreesAtSensitivityOne) {
  FPSController* p = Desktop();
  ASSERT_FLOAT_EQ(p->bodyRotationX, 0);
  Next([](Input& in) { in.MouseMoveBy(vec2(10, 0)); });  // axis "Mouse X" = pixels x 0.1
  Frames(1);
  // 10 pixels x 0.1 is an axis value of 1, times 3 degrees. The target jumps there in one frame,
  // while the transform needs the frames below to follow.
  EXPECT_FLOAT_EQ(p->bodyRotationX, 3.0f);
  Frames(30);
  // DeltaAngle compares around the circle, so a yaw read as 359.99 would still be close to 0.
  EXPECT_NEAR(DeltaAngle(p->transform()->eulerAngles().y, 3.0f), 0, 0.05f) << "the body turns to the target";
}

TEST_F(ControllerTest, MouseTurnsTheViewOnlyWhileThePointerIsCaptured) {
  FPSController* p = Desktop();
  ASSERT_TRUE(engine->input().cursorLocked()) << "the controls layer captures the pointer";
  CanvasControll::instance->_showCursor();  // a panel frees it to aim at its buttons
  Next([](Input& in) { in.MouseMoveBy(vec2(40, 25)); });
  Frames(1);
  EXPECT_FLOAT_EQ(p->bodyRotationX, 0);
  EXPECT_FLOAT_EQ(p->camRotationY, 0);
  // The click that closes the panel jumps the pointer to its button and captures it.
  Next([](Input& in) {
    in.MouseMoveBy(vec2(400, 300));
    CanvasControll::instance->_hideCursor();
  });
  Frames(1);
  EXPECT_FLOAT_EQ(p->bodyRotationX, 0) << "the jump to the button happened while the pointer was free";
  Next([](Input& in) { in.MouseMoveBy(vec2(10, 0)); });
  Frames(1);
  EXPECT_FLOAT_EQ(p->bodyRotationX, 3.0f) << "captured again, the mouse looks";
}

// A window's close button captures the pointer in the tap phase, before the
// controller looks: the pointer's travel to the button must not spin the view.
TEST_F(ControllerTest, TheClickThatCapturesThePointerDoesNotTurnTheView) {
  FPSController* p = Desktop();
  CanvasControll::instance->_showCursor();
  Frames(1);
  // An absolute and a relative motion both come before the capture in the same input step. The
  // pointer is locked by the time the controller looks, yet this motion was made while it was free
  // and must be dropped.
  Next([](Input& in) {
    in.MouseMoveTo(vec2(1095, 595));
    in.MouseMoveBy(vec2(-300, 40));
    CanvasControll::instance->_hideCursor();
  });
  Frames(1);
  EXPECT_TRUE(engine->input().cursorLocked());
  EXPECT_FLOAT_EQ(p->bodyRotationX, 0);
  EXPECT_FLOAT_EQ(p->camRotationY, 0);
}

// Input scripts move the mouse as a captured desktop mouse does (relative motion).
TEST_F(ControllerTest, ScriptedMouseMotionLooksOnlyWhileThePointerIsCaptured) {
  struct Case { bool captured; float yaw; };
  for (Case c : {Case{true, 30}, Case{false, 0}}) {
    // Each case needs a new engine, or the first case's yaw would carry over. The loop therefore
    // closes the engine the framework set up, and the framework's own TearDown closes the last
    // one.
    TearDown();
    SetUp();
    FPSController* p = Desktop();
    ASSERT_NE(p, nullptr);
    if (!c.captured) CanvasControll::instance->_showCursor();
    // 100 pixels at 0.3 degrees each make the 30 of the captured case. The absolute move at 0.5 s
    // must add nothing: the yaw is still exactly 30 after 60 frames.
    UseScript(*engine, "0 mouse move by 100 0\n0.5 mouse move to 640 360\n");
    Frames(60);
    EXPECT_FLOAT_EQ(p->bodyRotationX, c.yaw) << (c.captured ? "captured" : "free");
    EXPECT_NEAR(DeltaAngle(p->transform()->eulerAngles().y, c.yaw), 0, 0.05f);
  }
}

// The menus and the lobby stand free the pointer and then change the scene: the
// next match's controls take it back, so the mouse (or a script) turns the view.
TEST_F(ControllerTest, AMatchEnteredFromAPanelThatFreedThePointerLooksWithTheMouse) {
  // The flag is static and survives a scene change; set before the controls exist, it stands for a
  // panel of the previous scene.
  CanvasControll::_showCursorAlways = true;
  FPSController* p = Desktop();
  ASSERT_TRUE(engine->input().cursorLocked());
  EXPECT_FALSE(CanvasControll::_showCursorAlways);
  UseScript(*engine, "0 mouse move by 10 0\n");
  Frames(1);
  EXPECT_FLOAT_EQ(p->bodyRotationX, 3.0f);
}

TEST_F(ControllerTest, LookStickTurnsOnlyInFramesThatReportedTheFinger) {
  World();
  FPSController* p = Player();
  auto* stick = engine->FindObjectOfType<LookJoystick>();
  ASSERT_NE(stick, nullptr);
  // Sticks read touches before game systems run: feed them as a device would, by script.
  vec2 start = stick->GetComponent<RectTransform>()->screenRect().center();
  Frames(1);
  float reach = 0;
  {
    std::string err;
    auto script = InputScript::Parse("0 touch down 1 " + std::to_string(start.x) + " " + std::to_string(start.y) + "\n", err);
    ASSERT_TRUE(script) << err;
    engine->SetInputScript(std::make_unique<InputScript>(std::move(*script)));
  }
  Frames(1);
  EXPECT_TRUE(stick->held());
  EXPECT_FLOAT_EQ(p->bodyRotationX, 0) << "landing under the ring centre reads zero";
  reach = stick->background->screenRect().size().x * 0.5f;
  // Three half-widths to the right is well past the ring's rim, so the stick is pushed as far as
  // it goes.
  const vec2 far = start + vec2(reach * 3, 0);
  // Replaces the whole script with a single event of the same finger, 1, at the far point; time 0
  // makes it due in the next frame.
  auto feed = [&](const std::string& line) {
    std::string err;
    auto script = InputScript::Parse("0 " + line + " 1 " + std::to_string(far.x) + " " + std::to_string(far.y) + "\n", err);
    engine->SetInputScript(std::make_unique<InputScript>(std::move(*script)));
  };
  feed("touch move");
  Frames(1);
  EXPECT_NEAR(p->bodyRotationX, 30, 1e-3f);
  // No touch event arrives in these frames, although the finger is still down.
  Frames(10);
  EXPECT_NEAR(p->bodyRotationX, 30, 1e-3f) << "a finger held still does not keep turning";
  feed("touch up");
  Frames(1);
  EXPECT_FALSE(FPSController::Moved);
}

TEST_F(ControllerTest, JumpRisesAtConstantSpeedThenFalls) {
  World();
  FPSController* p = Player();
  Frames(30);  // settle on the floor
  ASSERT_NEAR(p->transform()->position().y, 0, 0.05f);
  // The jump height that the limits for the peak below are built on.
  ASSERT_FLOAT_EQ(p->_PlayerUpgrades->_Jump, 1.5f);
  // Sets the request directly, past the button's tap guard.
  ButtobJump::instance->_clickJump = true;
  const float dt = 1.0f / 60;
  float y = p->transform()->position().y;
  std::vector<float> speeds;
  for (int i = 0; i < 40; ++i) {
    Frames(1, dt);
    float ny = p->transform()->position().y;
    // Speed is measured from the change in position, so it shows what the body really did after
    // collisions.
    speeds.push_back((ny - y) / dt);
    y = ny;
  }
  EXPECT_FALSE(ButtobJump::instance->_clickJump);
  int top = 0;
  while (top < int(speeds.size()) && speeds[top] > 0) ++top;
  // Leaves room for speeds[top + 1], and fails if the player is still rising at the end of the 40
  // frames.
  ASSERT_LT(top, int(speeds.size()) - 2);
  for (int i = 1; i < top; ++i) EXPECT_NEAR(speeds[i], 4.864f, 0.01f) << "rising frame " << i;
  // One frame at the top with no vertical speed, then the constant fall.
  EXPECT_NEAR(speeds[top], 0, 0.01f);
  EXPECT_NEAR(speeds[top + 1], -6.81f, 0.01f);
  float peak = 0;
  for (int i = 0; i < top; ++i) peak += speeds[i] * dt;
  // The rise runs in whole frames until the height is reached, so it can overshoot by up to one
  // frame: 4.864 / 60 = 0.081, a peak between 1.5 and 1.581.
  EXPECT_GE(peak, 1.5f - 1e-3f);
  EXPECT_LT(peak, 1.5f + 4.864f * dt + 1e-3f);
}

TEST_F(ControllerTest, FallBelowMinusHundredIsCaughtAboveSpawn) {
  World();
  // Moved off the origin, so the x and z below prove that the catch uses "Spawn" and not a fixed
  // point.
  engine->Find("Spawn")->transform()->SetPosition(vec3(2, 0, 3));
  FPSController* p = Player();
  // Already below -100 and outside the 40 x 40 floor, which ends at 20, so the next frame has to
  // catch it.
  p->_SetPosition(vec3(50, -100.5f, 50));
  Frames(1);
  vec3 at = p->transform()->position();
  EXPECT_NEAR(at.x, 2, 1e-3f);
  EXPECT_NEAR(at.z, 3, 1e-3f);
  // The player is put 1.3 above "Spawn"; a frame of falling at 6.81 per second takes off 0.11,
  // leaving about 1.19.
  EXPECT_NEAR(at.y, 1.3f, 0.2f);  // this frame's fall is already applied
}

TEST_F(ControllerTest, RidesAMovingCarrierWithoutInput) {
  World();
  GameObject* carrier = Build({{"name", "Raft"}, {"components", {{{"type", "MovingPlatform"},
                               {"fields", {{"offset", {6, 0, 0}}, {"speed", 1.0}}}}}}});
  auto* marker = Build({{"name", "Carrier"}, {"components", {{{"type", "SpawnPlayer"}}}}})->GetComponent<SpawnPlayer>();
  // Must be set before Player(), which is where the player gets its parent.
  marker->_ParentSpawnGameObject = carrier;
  FPSController* p = Player();
  ASSERT_TRUE(p->ParentWorld);
  EXPECT_EQ(p->transform()->parent(), carrier->transform());
  Seconds(2);
  // Taken after two seconds, so the player's settling on the carrier does not count as drift. The
  // raft has 6 units to go at speed 1 and is still moving the same way at the second reading.
  const vec3 offset = p->transform()->position() - carrier->transform()->position();
  EXPECT_GT(carrier->transform()->position().x, 1.5f);
  Seconds(2);
  EXPECT_NEAR(glm::distance(p->transform()->position() - carrier->transform()->position(), offset), 0, 0.05f);
  EXPECT_FALSE(p->m_CharacterController->enabled()) << "standing still the body rides switched off";
}

TEST_F(ControllerTest, SetAnimateUsesWeaponPosesWhileHolding) {
  World();
  FPSController* p = Player();
  Frames(2);
  EXPECT_EQ(p->AnimT2, "idle");
  EXPECT_TRUE(p->_Animator->GetBool("idle"));
  // Naming a tool makes later poses use their weapon variant. SetAnimate does nothing for the name
  // it already holds in AnimT2, so the plain "idle" stays until "walk" comes and turns into
  // "walkWeapon".
  p->_valueTool->_name = "pickaxe";
  p->SetAnimate("idle");
  EXPECT_TRUE(p->_Animator->GetBool("idle")) << "same name: nothing changes yet";
  p->SetAnimate("walk");
  EXPECT_TRUE(p->_Animator->GetBool("walkWeapon"));
  EXPECT_FALSE(p->_Animator->GetBool("idle"));
}

}  // namespace
}  // namespace bh::test

namespace bh::test {
namespace {

// Deriving from ControllerTest reuses Desktop() and LocalMove(); the tests of the base are not run
// again.
class PadTest : public ControllerTest {
 protected:
  void Script(const std::string& text) { UseScript(*engine, text); }
};

TEST_F(PadTest, LeftStickMovesRightStickLooksAJumps) {
  FPSController* p = Desktop();
  Script("0 pad axis LX 0.5\n0 pad axis LY 0.5\n");
  Frames(1);
  // Equal tilts of 0.5 normalise to sqrt(0.5) = 0.707 on each axis. Keys pick one direction, but
  // the stick keeps both.
  EXPECT_NEAR(LocalMove(p).x, std::sqrt(0.5f), 1e-3) << "the stick moves on the diagonal too";
  EXPECT_NEAR(LocalMove(p).y, std::sqrt(0.5f), 1e-3);
  Script("0 pad axis LX 0.1\n0 pad axis LY -0.1\n0 pad axis RX 1\n");
  Frames(1);
  EXPECT_EQ(LocalMove(p), vec2(0)) << "inside the dead zone";
  EXPECT_NEAR(p->bodyRotationX, FPSController::kPadLookRate / 60, 1e-3) << "a rate: full tilt for a frame";
  Frames(10);  // past the jump button's 0.1 s guard from its start
  ASSERT_NE(ButtobJump::instance.Get(), nullptr);
  // The stick is centred first so the view stops turning. Press and release of A in one frame must
  // still count as a tap.
  Script("0 pad axis RX 0\n0 pad button down A\n0 pad button up A\n");
  Frames(1);
  // The controller may take the request in this same frame; then the flag is clear again and
  // isJumping shows that the tap arrived.
  EXPECT_TRUE(ButtobJump::instance->_clickJump || p->isJumping);
}

TEST_F(PadTest, StartPausesAndBResumesAndTheStickDoesNotLookMeanwhile) {
  FPSController* p = Desktop();
  Script("0 pad button down Start\n0 pad button up Start\n");
  Frames(2);
  ASSERT_TRUE(engine->worldPaused());
  Script("0 pad axis RX 1\n");
  Frames(2);
  EXPECT_FLOAT_EQ(p->bodyRotationX, 0) << "the pause panel has the pointer";
  // The stick goes back to zero before B closes the panel, so no tilt is left over when the game
  // resumes.
  Script("0 pad axis RX 0\n0 pad button down B\n0 pad button up B\n");
  Frames(2);
  EXPECT_FALSE(engine->worldPaused());
}

TEST_F(PadTest, ScriptRejectsBadPadEvents) {
  // In order: an unknown button, an unknown axis, a tilt beyond 1, a tilt that is not a number and
  // an unknown action. The fourth needs care, because nan compares false with both limits and
  // slips through a test for "too small or too large".
  for (const char* bad : {"0 pad button down Z\n", "0 pad axis LZ 0.5\n", "0 pad axis LX 1.5\n", "0 pad axis LX nan\n",
                          "0 pad press A\n"}) {
    std::string err;
    EXPECT_FALSE(InputScript::Parse(bad, err)) << bad;
    // A refused script must also say why, since callers print this text.
    EXPECT_FALSE(err.empty());
  }
}

}  // namespace
}  // namespace bh::test
