/*
 * Exercises the on-screen controls layer: the jump button and its tap guard, the settings panel,
 * the pointer capture on desktop and the touch images and key hints that depend on the device.
 * Layer() builds the world and the controls without a player, so nothing consumes a jump request
 * and the tests can read and clear the flag themselves.
 */
#include "PlayerTestSupport.h"
#include "platform/ui/Image.h"
#include "player/KeyHelp.h"
#include "player/SetupIco.h"

namespace bh::test {
namespace {

class ControlsTest : public PlayerTest {
 protected:
  void Layer() {
    World();
    engine->Instantiate("Engine/LoadWorld/CanvasControll");
    Frames(1);
  }
  int Panels() {
    int n = 0;
    // An object marked for destruction can still be in the list, so it is not counted as an open
    // panel.
    for (auto& o : engine->objects())
      if (o->name() == "CanvasSetup" && !o->IsDestroying()) ++n;
    return n;
  }
};

TEST_F(ControlsTest, JumpTapsCloserThanATenthOfASecondCountOnce) {
  Layer();
  ButtobJump* b = ButtobJump::instance.Get();
  ASSERT_NE(b, nullptr);
  struct Case { float gap; bool second; };
  for (Case c : {Case{0.05f, false}, Case{0.15f, true}}) {
    // Waits out the guard started by the previous case's taps, so the first tap counts.
    Seconds(0.5);
    b->_clickJump = false;
    b->_Click();
    ASSERT_TRUE(b->_clickJump);
    b->_clickJump = false;  // the controller took the first request
    // Fine steps keep the gaps true: about 5 frames for 0.05 s and 15 for 0.15 s, on either side
    // of the 0.1 s limit.
    Seconds(c.gap, 0.01f);
    b->_Click();
    EXPECT_EQ(b->_clickJump, c.second) << "gap " << c.gap;
  }
}

TEST_F(ControlsTest, SpacePressesTheJumpButton) {
  Layer();
  Seconds(0.5);
  Key(bh::Key::Space, true);
  Frames(1);
  EXPECT_TRUE(ButtobJump::instance->_clickJump);
}

TEST_F(ControlsTest, OKeyOpensOneSettingsPanel) {
  Layer();
  for (int i = 0; i < 2; ++i) {
    Key(bh::Key::O, true);
    Frames(1);
    // The release makes the next round a new press, not a key still held.
    Key(bh::Key::O, false);
    Frames(1);
  }
  EXPECT_EQ(Panels(), 1);
  EXPECT_TRUE(CanvasControll::_showCursorAlways);
  auto* ico = engine->FindObjectOfType<SetupIco>();
  engine->Destroy(ico->_Setup.Get());
  Frames(1);
  // Works only because the destroyed panel no longer counts as open for the icon.
  ico->_CLick();
  EXPECT_EQ(Panels(), 1) << "a closed panel can be opened again";
}

TEST_F(ControlsTest, DesktopSwitchesTouchImagesOffAndLocksThePointer) {
  StaticS::_Device = "desktop";
  Layer();
  CanvasControll* c = CanvasControll::instance.Get();
  ASSERT_FALSE(c->_imagesMobile.empty());
  for (auto& img : c->_imagesMobile) EXPECT_FALSE(img->enabled());
  EXPECT_TRUE(engine->input().cursorLocked());
  EXPECT_FALSE(engine->input().cursorVisible());
  EXPECT_FALSE(c->_helpButtonClick->activeSelf());
  // A panel wants the pointer: clicks do not take it until the panel lets go.
  c->_showCursor();
  // Press and release fall in separate frames, so a full click passes while the panel holds the
  // pointer.
  Next([](Input& in) { in.MouseButton(0, true); });
  Frames(1);
  Next([](Input& in) { in.MouseButton(0, false); });
  Frames(1);
  EXPECT_FALSE(engine->input().cursorLocked());
  c->_hideCursor();
  // Checked without a frame in between: the capture returns within the call itself.
  EXPECT_TRUE(engine->input().cursorLocked());
  EXPECT_FALSE(engine->FindObjectsOfType<KeyHelp>().empty()) << "key hints stay on desktop";
}

TEST_F(ControlsTest, KeyHintsAreGoneOnMobileFromTheFirstFrame) {
  Layer();
  EXPECT_TRUE(engine->FindObjectsOfType<KeyHelp>().empty());
  for (auto& img : CanvasControll::instance->_imagesMobile) EXPECT_TRUE(img->enabled());
}

TEST_F(ControlsTest, HideJumpAndLayer) {
  Layer();
  CanvasControll* c = CanvasControll::instance.Get();
  c->_HideJump();
  EXPECT_FALSE(c->_stateJump);
  EXPECT_FALSE(c->_buttonJump->activeSelf());
  c->_ShowJump();
  EXPECT_TRUE(c->_buttonJump->activeSelf());
  c->_Hide();
  EXPECT_FALSE(c->gameObject()->activeSelf());
}

}  // namespace
}  // namespace bh::test
