// Real SDL events (pushed into SDL's queue) reaching the input state and the
// pause and focus hooks, through the window the game runs in.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "platform/core/SdlWindow.h"

namespace bh::test {
namespace {

// Notes the hooks in call order, so a repeated call shows up as clearly as a missing one.
struct AppWatcher : Component {
  std::vector<std::string> seen;
  void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
  void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
};

class SdlEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    auto win = SdlWindow::Create("events test", 320, 240, false);
    // A skip in SetUp also keeps the test body from running. engine is still null then, and the
    // reset in TearDown does nothing.
    if (!win) GTEST_SKIP() << "no offscreen window";
    EngineConfig cfg;
    cfg.window = std::move(win);
    engine = MakeEngine("sdl_events", std::move(cfg));
    watcher = engine->CreateGameObject("w")->AddComponent<AppWatcher>();
    // Opening a window can queue events of its own; they are dropped so that a test sees only what
    // it pushes.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override { engine.reset(); }

  static void PushWindow(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    SDL_PushEvent(&e);
  }
  // SDL gives finger positions as fractions of the window, so x and y run from 0 to 1.
  static void PushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }

  std::unique_ptr<Engine> engine;
  AppWatcher* watcher = nullptr;
};

TEST_F(SdlEvents, PauseAndFocusReachComponentsOnceEachWay) {
  PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindow(SDL_WINDOWEVENT_MINIMIZED);
  SDL_Event bg{};
  bg.type = SDL_APP_WILLENTERBACKGROUND;  // phones send both
  SDL_PushEvent(&bg);
  engine->Step(0.02f);
  PushWindow(SDL_WINDOWEVENT_RESTORED);
  PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  engine->Step(0.02f);
  PushWindow(SDL_WINDOWEVENT_RESTORED);  // un-maximising a window that was never minimised
  engine->Step(0.02f);
  // Six events give four entries: minimising and going to the background fold into one pause, and
  // the last restore finds nothing paused.
  EXPECT_EQ(watcher->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(SdlEvents, KeysAndTwoFingersFeedTheInputState) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_W;
  SDL_PushEvent(&key);
  PushFinger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
  // SDL's own finger id may be negative, yet the id in the input state must come out above 0.
  PushFinger(SDL_FINGERDOWN, -3, 0.75f, 0.5f);
  engine->Step(0.02f);
  Input& in = engine->input();
  EXPECT_TRUE(in.GetKeyDown(Key::W));
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_NE(in.touches()[0].fingerId, in.touches()[1].fingerId);
  for (const Touch& t : in.touches()) EXPECT_GT(t.fingerId, 0) << "finger 0 is the mouse's";
  EXPECT_EQ(in.taps().size(), 2u);
  // Only the first finger moves; the second has no event this frame and must turn Stationary.
  PushFinger(SDL_FINGERMOTION, 7, 0.3f, 0.5f);
  engine->Step(0.02f);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(in.touches()[1].phase, TouchPhase::Stationary);
  // Losing focus lets go of everything held.
  PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  // No key-up was pushed for W, so the focus loss alone has to release it.
  engine->Step(0.02f);
  EXPECT_FALSE(in.GetKey(Key::W));
}

}  // namespace
}  // namespace bh::test
