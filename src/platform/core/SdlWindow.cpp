/*
 * Opens the SDL window with its GL context, feeds SDL's events to the engine's input and draws to
 * the default framebuffer. Create builds everything and the destructor takes it down, also when
 * Create fails halfway. PollEvents converts positions to drawable pixels with y pointing up, and
 * depends on the lock state that ApplyCursor stores. A frame is cleared, optionally read back,
 * then presented; Create and the first Present each start a background release of driver code.
 */
#include "platform/core/SdlWindow.h"

#include <chrono>
#include <system_error>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "platform/core/CodePages.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ThreadPriority.h"

namespace bh {
namespace {

Key FromScancode(SDL_Scancode s) {
  // The range cases rely on Key keeping its letters, digits 1 to 9 and function keys consecutive:
  // C is two past A in both enums. SDL places 0 after 9, so it needs its own case below.
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return static_cast<Key>(static_cast<int>(Key::Num1) + (s - SDL_SCANCODE_1));
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
  switch (s) {
    case SDL_SCANCODE_0: return Key::Num0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN: return Key::Return;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    default: return Key::None;
  }
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const std::string& title, int w, int h, bool fullscreen) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Cannot start video: ") + SDL_GetError());
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // From here an early return destroys win, whose destructor skips a null window or context and
  // still shuts the subsystems down.
  std::unique_ptr<SdlWindow> win(new SdlWindow());
  win->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!win->window_) {
    Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  win->context_ = SDL_GL_CreateContext(win->window_);
  if (!win->context_) {
    Log::Error(std::string("Cannot create an OpenGL 3.3 context: ") + SDL_GetError());
    return nullptr;
  }
  // The swap interval and the GL calls below act on the current context.
  SDL_GL_MakeCurrent(win->window_, win->context_);
  SDL_GL_SetSwapInterval(1);
  const char* driver = SDL_GetCurrentVideoDriver();
  win->finishFrames_ = driver && std::string(driver) == "offscreen";
  Log::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  win->ReleaseDriverCode();
  return win;
}

void SdlWindow::SetVsync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

// The context goes before the window it draws to, and the subsystems last, matching the
// SDL_InitSubSystem call in Create.
SdlWindow::~SdlWindow() {
  if (release_.valid()) release_.wait();  // before the driver may be unloaded
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

vec2 SdlWindow::size() const {
  int w = 0, h = 0;
  // Drawable pixels, which can outnumber the window's own units on a high-DPI screen.
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return vec2(w, h);
}

bool SdlWindow::PollEvents(Engine& engine) {
  Input& in = engine.input();
  vec2 sz = size();
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  // Mouse events use window units with y down. For an 800x600 window with a 1600x1200 drawable the
  // scale is 2, and a click at (100, 50) becomes (200, 1100). The max keeps a zero-sized window
  // from dividing by zero.
  const vec2 scale(sz.x / std::max(ww, 1), sz.y / std::max(wh, 1));
  auto toPixels = [&](int x, int y) { return vec2(x * scale.x, sz.y - y * scale.y); };
  bool keepRunning = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: keepRunning = false; break;
      case SDL_KEYDOWN:
        // Auto-repeat is dropped, so holding a key gives a single KeyDown.
        if (!e.key.repeat) in.KeyDown(FromScancode(e.key.keysym.scancode));
        break;
      case SDL_KEYUP: in.KeyUp(FromScancode(e.key.keysym.scancode)); break;
      case SDL_MOUSEMOTION:
        // SDL also reports touches as mouse events; the finger cases below handle those, so taking
        // both would count a touch twice.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // A locked cursor has no meaningful position, so only the movement is passed on, with y
        // negated to point up.
        if (locked_) in.MouseMoveBy(vec2(e.motion.xrel * scale.x, -e.motion.yrel * scale.y));
        else in.MouseMoveTo(toPixels(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        // Left is 0, right is 1, and the middle and any extra buttons share 2.
        int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        // Move first, so that the press or release is registered at the place where it happened.
        if (!locked_) in.MouseMoveTo(toPixels(e.button.x, e.button.y));
        in.MouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // 1..1000: 0 is the mouse-as-finger, and some drivers hand out negative ids.
        int id = static_cast<int>((e.tfinger.fingerId % 1000 + 1000) % 1000) + 1;
        // Finger positions run from 0 to 1 with y down: y = 0.25 on a 1200 pixel high drawable
        // becomes 900.
        vec2 p(e.tfinger.x * sz.x, (1 - e.tfinger.y) * sz.y);
        if (e.type == SDL_FINGERDOWN) in.TouchDown(id, p);
        else if (e.type == SDL_FINGERMOTION) in.TouchMove(id, p);
        else in.TouchUp(id, p);
        break;
      }
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED: engine.NotifyApplicationFocus(true); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: engine.NotifyApplicationFocus(false); break;
          case SDL_WINDOWEVENT_MINIMIZED: SetPaused(engine, true); break;
          // Also sent when a maximised window is restored: SetPaused ignores that.
          case SDL_WINDOWEVENT_RESTORED: SetPaused(engine, false); break;
          default: break;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND: SetPaused(engine, true); break;
      case SDL_APP_DIDENTERFOREGROUND: SetPaused(engine, false); break;
      default: pads_->Handle(e, in.pad()); break;
    }
  }
  // A quit request does not cut the loop short; the events queued behind it are still delivered.
  return keepRunning;
}

void SdlWindow::SetPaused(Engine& engine, bool paused) {
  // Minimising on a phone sends both the window and the app event: one call each way.
  if (paused == paused_) return;
  paused_ = paused;
  engine.NotifyApplicationPause(paused);
}

// Calls SDL only when a value changes, so repeating the same state costs nothing. locked_ also
// decides whether PollEvents reports mouse movement or position.
void SdlWindow::ApplyCursor(bool locked, bool visible) {
  if (locked != locked_) {
    locked_ = locked;
    SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
  }
  if (visible != visible_) {
    visible_ = visible;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  }
}

void SdlWindow::Clear() {
  vec2 s = size();
  // Another framebuffer may still be bound from earlier drawing; 0 is the window's own.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, static_cast<int>(s.x), static_cast<int>(s.y));
  glClearColor(clear_.r, clear_.g, clear_.b, clear_.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Gives the back buffer as RGBA bytes, top row first. Call it before Present, since a swap leaves
// the back buffer's contents undefined.
bool SdlWindow::ReadPixels(int& w, int& h, std::string& rgba) {
  vec2 s = size();
  w = static_cast<int>(s.x);
  h = static_cast<int>(s.y);
  std::string flipped(static_cast<std::size_t>(w) * h * 4, '\0');
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Rows are packed without padding; an alignment of 8, for instance, would pad odd widths and
  // write past the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  rgba.resize(flipped.size());
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  // GL returns the bottom row first: with h = 3, output row 0 is copied from row 2.
  for (int y = 0; y < h; ++y) std::copy_n(flipped.data() + (h - 1 - y) * row, row, rgba.data() + y * row);
  return true;
}

void SdlWindow::Present() {
  // The offscreen driver's swap returns before a software rasteriser has drawn
  // the frame (a window's swap waits for it): wait, so that a frame counted by
  // a benchmark or a fixed-step run is a frame drawn.
  if (finishFrames_) glFinish();
  SDL_GL_SwapWindow(window_);
  // The first frame's shader compiles are over by now. The counter makes this happen once.
  if (++presents_ == 1) ReleaseDriverCode();
}

// A software GL driver compiles shaders with LLVM: its start-up and the first
// frame's compiles map tens of MB of its code that the frames after that
// hardly use again. Other drivers have no such library and nothing happens.
// On a worker: unmapping them takes a few ms, the frame need not wait.
void SdlWindow::ReleaseDriverCode() {
  // A zero wait only asks whether the last worker has finished. Replacing the future of a running
  // std::async task would block until it ended, so the request is dropped instead.
  if (release_.valid() && release_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  try {
    release_ = std::async(std::launch::async, [] {
      ThreadPriority::Background();
      CodePages::Release("libLLVM");
    });
  } catch (const std::system_error&) {
    // No thread could be started, so the caller does the work itself, at its normal priority.
    CodePages::Release("libLLVM");
  }
}

}  // namespace bh
