/*
 * Holds the controller's buttons, their press and release edges, and the raw stick positions.
 * BeginFrame must run before a frame's events, since it clears the edges while held buttons and
 * axes carry over.
 */
#include "platform/core/Gamepad.h"

#include <cmath>

namespace bh {

namespace {
// Indexed by PadButton, so the order must match the enum.
constexpr const char* kButtonNames[] = {"A", "B", "X", "Y", "Start", "Back", "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};
constexpr const char* kAxisNames[] = {"LX", "LY", "RX", "RY"};
}  // namespace

std::optional<PadButton> PadButtonFromName(const std::string& name) {
  for (int i = 0; i < static_cast<int>(PadButton::Count); ++i)
    if (name == kButtonNames[i]) return static_cast<PadButton>(i);
  return std::nullopt;
}

std::optional<PadAxis> PadAxisFromName(const std::string& name) {
  for (int i = 0; i < static_cast<int>(PadAxis::Count); ++i)
    if (name == kAxisNames[i]) return static_cast<PadAxis>(i);
  return std::nullopt;
}

float Gamepad::GetAxis(PadAxis a) const {
  float v = axes_[static_cast<int>(a)];
  float m = std::fabs(v);
  if (m <= kDeadZone) return 0;
  // Rescaled so that the value does not jump at the edge of the dead zone: 0.575 gives (0.575 -
  // 0.15) / 0.85 = 0.5.
  return std::copysign((m - kDeadZone) / (1 - kDeadZone), v);
}

void Gamepad::BeginFrame() {
  down_.fill(false);
  up_.fill(false);
}

void Gamepad::SetConnected(bool on) {
  // Buttons still held get their release edge on disconnect.
  if (!on) ReleaseAll();
  connected_ = on;
}

void Gamepad::Button(PadButton b, bool down) {
  if (b == PadButton::Count || held_[I(b)] == down) return;
  held_[I(b)] = down;
  (down ? down_ : up_)[I(b)] = true;
}

void Gamepad::Axis(PadAxis a, float value) {
  if (a == PadAxis::Count) return;
  // Without the isfinite test NaN would come out as 1, since fmin returns its other argument.
  axes_[static_cast<int>(a)] = std::isfinite(value) ? std::fmax(-1.0f, std::fmin(1.0f, value)) : 0.0f;
}

void Gamepad::ReleaseAll() {
  for (int i = 0; i < NB; ++i) Button(static_cast<PadButton>(i), false);
  axes_.fill(0);
}

}  // namespace bh
