#pragma once
#include <cstdlib>

#include <SDL2/SDL.h>

namespace bh::bench {

// Rendered benchmarks draw into a real window when there is a display (under
// Xvfb scripts/bench provides one): its swap waits for the frame like a
// player's does. Without one, the offscreen driver (whose frames SdlWindow
// waits for). SDL_VIDEODRIVER set by the caller wins.
// Video stays open for the whole run: each case's window closing would
// otherwise drop the last connection, Xvfb resets then, and the next case's
// connection can fail while it does.
inline void ChooseVideoDriver() {
  const char* display = std::getenv("DISPLAY");
  setenv("SDL_VIDEODRIVER", display && *display ? "x11" : "offscreen", 0);
  static const bool held = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  (void)held;
}

}  // namespace bh::bench
