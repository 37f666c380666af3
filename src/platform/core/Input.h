#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/Gamepad.h"
#include "platform/core/MathUtil.h"

namespace bh {

enum class Key {
  None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Space, Return, Escape, Tab, Backspace, LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt,
  Up, Down, Left, Right, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};
// "W", "Space", "Escape", "1", "LeftShift", ... case-insensitive; Key::None when unknown.
Key KeyFromName(const std::string& name);
const char* KeyName(Key k);

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  vec2 position{0};  // pixels, origin bottom-left
  vec2 deltaPosition{0};
  TouchPhase phase = TouchPhase::Began;
};

// Input state of the current frame, fed by the window backend, input scripts
// and tests alike. Positions are pixels with the origin at the bottom left.
class Input {
 public:
  // Queries.
  bool GetKey(Key k) const { return held_[Idx(k)]; }
  bool GetKeyDown(Key k) const { return down_[Idx(k)]; }
  bool GetKeyUp(Key k) const { return up_[Idx(k)]; }
  bool GetMouseButton(int b) const { return b >= 0 && b < 3 && mouseHeld_[b]; }
  bool GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && mouseDown_[b]; }
  bool GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && mouseUp_[b]; }
  vec2 mousePosition() const { return mousePos_; }
  vec2 mouseDelta() const { return mouseDelta_; }
  // "Mouse X" / "Mouse Y": relative motion fed while the pointer was captured, in pixels times 0.1.
  // A free pointer's travel and a placement (MouseMoveTo: a click on a button) are not looking, even
  // when the click captures the pointer in the same frame. "Horizontal"/"Vertical" from WASD/arrows.
  float GetAxis(const std::string& name) const;
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Screen points pressed this frame (mouse button 0 down, or a touch began).
  const std::vector<vec2>& taps() const { return taps_; }

  bool cursorLocked() const { return cursorLocked_; }
  bool cursorVisible() const { return cursorVisible_; }
  void SetCursorLocked(bool on) { cursorLocked_ = on; }
  void SetCursorVisible(bool on) { cursorVisible_ = on; }
  // With --device mobile on a desktop the mouse acts as finger 0.
  void SetMouseAsTouch(bool on) { mouseAsTouch_ = on; }
  bool mouseAsTouch() const { return mouseAsTouch_; }
  Gamepad& pad() { return pad_; }
  const Gamepad& pad() const { return pad_; }

  // Feeding. Call BeginFrame once a frame before the events of that frame.
  void BeginFrame();
  void KeyDown(Key k);
  void KeyUp(Key k);
  void MouseMoveTo(vec2 p);  // the pointer placed (a free pointer's motion, a scripted click)
  void MouseMoveBy(vec2 d);  // relative motion: looks while the pointer is captured
  void MouseButton(int b, bool down);
  void TouchDown(int finger, vec2 p);
  void TouchMove(int finger, vec2 p);
  void TouchUp(int finger, vec2 p);
  // Drops everything held (focus lost).
  void ReleaseAll();

 private:
  static int Idx(Key k) { return static_cast<int>(k); }
  Touch* FindTouch(int finger);
  static constexpr int N = static_cast<int>(Key::Count);
  std::array<bool, N> held_{}, down_{}, up_{};
  std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
  vec2 mousePos_{0}, mouseDelta_{0}, lookDelta_{0};
  std::vector<Touch> touches_;
  std::vector<vec2> taps_;
  bool cursorLocked_ = false, cursorVisible_ = true, mouseAsTouch_ = false;
  Gamepad pad_;
};

}  // namespace bh
