#pragma once
#include <memory>

union SDL_Event;

namespace bh {

class Gamepad;

// SDL game controllers, plugged in and out while the game runs: the first one
// open drives the Gamepad; its events become buttons and axes.
class SdlGamepads {
 public:
  SdlGamepads();
  ~SdlGamepads();
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;
  // True when the event was a controller's.
  bool Handle(const SDL_Event& e, Gamepad& pad);

 private:
  void Open(int deviceIndex, Gamepad& pad);
  void* controller_ = nullptr;  // SDL_GameController*
  int instance_ = -1;
  bool started_ = false;
};

}  // namespace bh
