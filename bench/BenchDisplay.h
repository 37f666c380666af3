#pragma once
#include <cstdlib>

namespace bh::bench {

// Rendered benchmarks draw into a real window when there is a display (under
// Xvfb scripts/bench provides one): its swap waits for the frame like a
// player's does. Without one, the offscreen driver (whose frames SdlWindow
// waits for). SDL_VIDEODRIVER set by the caller wins.
inline void ChooseVideoDriver() {
  const char* display = std::getenv("DISPLAY");
  setenv("SDL_VIDEODRIVER", display && *display ? "x11" : "offscreen", 0);
}

}  // namespace bh::bench
