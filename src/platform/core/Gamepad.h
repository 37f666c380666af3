#pragma once
#include <array>
#include <optional>
#include <string>

namespace bh {

enum class PadButton { A, B, X, Y, Start, Back, DPadUp, DPadDown, DPadLeft, DPadRight, Count };
enum class PadAxis { LX, LY, RX, RY, Count };
// "A", "Start", "DPadUp", ... / "LX", "RY": case-sensitive; nullopt when unknown.
std::optional<PadButton> PadButtonFromName(const std::string& name);
std::optional<PadAxis> PadAxisFromName(const std::string& name);

// The game controller's state this frame, fed by the window (SDL game
// controller events, hot-plugged) and by input scripts alike. Axes run -1..1
// with y up (stick pushed forward is +LY).
class Gamepad {
 public:
  static constexpr float kDeadZone = 0.15f;

  bool connected() const { return connected_; }
  bool GetButton(PadButton b) const { return held_[I(b)]; }
  bool GetButtonDown(PadButton b) const { return down_[I(b)]; }
  bool GetButtonUp(PadButton b) const { return up_[I(b)]; }
  // With the dead zone taken out: 0 inside it, rising to 1 at full tilt.
  float GetAxis(PadAxis a) const;

  void BeginFrame();
  void SetConnected(bool on);
  void Button(PadButton b, bool down);
  void Axis(PadAxis a, float value);  // clamped to -1..1; NaN reads as 0
  void ReleaseAll();

 private:
  static int I(PadButton b) { return static_cast<int>(b); }
  static constexpr int NB = static_cast<int>(PadButton::Count);
  std::array<bool, NB> held_{}, down_{}, up_{};
  std::array<float, static_cast<int>(PadAxis::Count)> axes_{};
  bool connected_ = false;
};

}  // namespace bh
