/*
 * One SDL game controller at a time is opened and its events are translated into calls on a
 * Gamepad. Handle receives the events: a device-added event leads to Open, which stores the
 * controller and its instance id, and later events count only if they carry that id. Removal
 * clears both, so the next controller added can take over.
 */
#include "platform/core/SdlGamepads.h"

#include <SDL.h>

#include "platform/core/Gamepad.h"
#include "platform/core/Log.h"

namespace bh {

namespace {

// Buttons without a PadButton counterpart give nullopt, and Handle then drops them.
std::optional<PadButton> FromSdl(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DPadRight;
    default: return std::nullopt;
  }
}

}  // namespace

SdlGamepads::SdlGamepads() {
  // No controller support is no reason to stop the game.
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) Log::Error(std::string("Gamepads unavailable: ") + SDL_GetError());
}

SdlGamepads::~SdlGamepads() {
  // The controller has to be closed while its subsystem is still running.
  if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepads::Open(int deviceIndex, Gamepad& pad) {
  // With a controller already open, further ones are ignored.
  if (controller_ || !SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) return;
  controller_ = c;
  // The added event carries a device index, but removal, button and axis events carry the instance
  // id, so that is what must be kept.
  instance_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  pad.SetConnected(true);
  Log::Info(std::string("Gamepad: ") + (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "connected"));
}

bool SdlGamepads::Handle(const SDL_Event& e, Gamepad& pad) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: Open(e.cdevice.which, pad); return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Unplugging a controller that was not opened leaves the active one alone.
      if (e.cdevice.which == instance_) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
        controller_ = nullptr;
        instance_ = -1;
        pad.SetConnected(false);
        Log::Info("Gamepad: disconnected");
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // Still reported as handled: the event was a controller's, just not the active one's.
      if (e.cbutton.which != instance_) return true;
      if (auto b = FromSdl(e.cbutton.button)) pad.Button(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION: {
      if (e.caxis.which != instance_) return true;
      // Maps the signed 16-bit range to about -1..1: 32767 gives 1, and -32768 falls a hair below
      // -1.
      const float v = e.caxis.value / 32767.0f;
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: pad.Axis(PadAxis::LX, v); break;
        case SDL_CONTROLLER_AXIS_LEFTY: pad.Axis(PadAxis::LY, -v); break;  // SDL's y points down
        case SDL_CONTROLLER_AXIS_RIGHTX: pad.Axis(PadAxis::RX, v); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: pad.Axis(PadAxis::RY, -v); break;
        default: break;
      }
      return true;
    }
    default: return false;
  }
}

}  // namespace bh
