/*
 * Turns input events into per-frame state: what is held, what changed this frame, and how far the
 * pointer and touches moved. BeginFrame clears the one-frame part and leaves held keys, buttons
 * and live touches alone, so it must run before the frame's events. Mouse events can also drive
 * finger 0, passing through the same touch methods as real fingers.
 */
#include "platform/core/Input.h"

#include <algorithm>
#include <cctype>

#include "platform/core/AsciiCase.h"

namespace bh {
namespace {

const char* const kNames[] = {
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q",
    "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Return", "Escape", "Tab", "Backspace", "LeftShift", "RightShift", "LeftCtrl",
    "RightCtrl", "LeftAlt", "Up", "Down", "Left", "Right", "F1", "F2", "F3", "F4", "F5", "F6",
    "F7", "F8", "F9", "F10", "F11", "F12"};
// Names are looked up by Key value, so the table must follow the enum's order; this checks only
// the count.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<int>(Key::Count));

}  // namespace

Key KeyFromName(const std::string& name) {
  std::string n = ToLower(name);
  if (n == "enter") return Key::Return;
  if (n == "esc") return Key::Escape;
  if (n == "shift") return Key::LeftShift;
  // Starts at 1, so the text "none" matches no entry and falls through to the same Key::None as an
  // unknown name.
  for (int i = 1; i < static_cast<int>(Key::Count); ++i)
    if (ToLower(kNames[i]) == n) return static_cast<Key>(i);
  return Key::None;
}

const char* KeyName(Key k) { return kNames[static_cast<int>(k)]; }

float Input::GetAxis(const std::string& name) const {
  if (name == "Mouse X") return lookDelta_.x * 0.1f;
  if (name == "Mouse Y") return lookDelta_.y * 0.1f;
  // Opposite keys cancel: A with D gives 0, while D with Right still gives 1, not 2.
  auto axis = [this](Key neg, Key neg2, Key pos, Key pos2) {
    float v = 0;
    if (GetKey(pos) || GetKey(pos2)) v += 1;
    if (GetKey(neg) || GetKey(neg2)) v -= 1;
    return v;
  };
  if (name == "Horizontal") return axis(Key::A, Key::Left, Key::D, Key::Right);
  if (name == "Vertical") return axis(Key::S, Key::Down, Key::W, Key::Up);
  return 0;
}

void Input::BeginFrame() {
  down_.fill(false);
  up_.fill(false);
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  mouseDelta_ = vec2(0);
  lookDelta_ = vec2(0);
  taps_.clear();
  pad_.BeginFrame();
  // Ended touches leave; the others become stationary until they move.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                 touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = vec2(0);
  }
}

void Input::KeyDown(Key k) {
  // A repeated press of a held key is dropped, so down_ is set only on the real transition. A
  // press and release within one frame leave both down_ and up_ set.
  if (k == Key::None || held_[Idx(k)]) return;
  held_[Idx(k)] = true;
  down_[Idx(k)] = true;
}

void Input::KeyUp(Key k) {
  if (k == Key::None || !held_[Idx(k)]) return;
  held_[Idx(k)] = false;
  up_[Idx(k)] = true;
}

void Input::MouseMoveTo(vec2 p) {
  // Adds up over the frame: moves from 10 to 14 and then to 11 leave a delta of 1.
  mouseDelta_ += p - mousePos_;
  mousePos_ = p;
  if (mouseAsTouch_ && mouseHeld_[0]) TouchMove(0, p);
}

void Input::MouseMoveBy(vec2 d) {
  if (cursorLocked_) lookDelta_ += d;
  MouseMoveTo(mousePos_ + d);
}

void Input::MouseButton(int b, bool down) {
  if (b < 0 || b >= 3 || mouseHeld_[b] == down) return;
  // Must be set before TouchDown runs, which reads it to recognise a press that came from the
  // mouse.
  mouseHeld_[b] = down;
  (down ? mouseDown_ : mouseUp_)[b] = true;
  if (b == 0 && down) taps_.push_back(mousePos_);
  if (mouseAsTouch_ && b == 0) {
    if (down) TouchDown(0, mousePos_);
    else TouchUp(0, mousePos_);
  }
}

Touch* Input::FindTouch(int finger) {
  // Ended touches stay listed until the next BeginFrame; skipping them lets the same finger begin
  // again within the frame.
  for (Touch& t : touches_)
    if (t.fingerId == finger && t.phase != TouchPhase::Ended) return &t;
  return nullptr;
}

void Input::TouchDown(int finger, vec2 p) {
  if (FindTouch(finger)) return;
  touches_.push_back(Touch{finger, p, vec2(0), TouchPhase::Began});
  // MouseButton has already recorded the tap for an emulated finger 0, so a second entry is
  // avoided here.
  if (!(mouseAsTouch_ && finger == 0 && mouseHeld_[0])) taps_.push_back(p);
}

void Input::TouchMove(int finger, vec2 p) {
  Touch* t = FindTouch(finger);
  if (!t) return;
  t->deltaPosition += p - t->position;
  t->position = p;
  // A touch that begins and moves in one frame stays Began, so readers of the phase still see its
  // start.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::TouchUp(int finger, vec2 p) {
  Touch* t = FindTouch(finger);
  if (!t) return;
  t->deltaPosition += p - t->position;
  t->position = p;
  t->phase = TouchPhase::Ended;
}

void Input::ReleaseAll() {
  // Releases go through KeyUp and MouseButton, so the up flags are raised as for a real release.
  for (int i = 1; i < N; ++i)
    if (held_[i]) KeyUp(static_cast<Key>(i));
  for (int b = 0; b < 3; ++b) MouseButton(b, false);
  for (Touch& t : touches_) t.phase = TouchPhase::Ended;
  pad_.ReleaseAll();
}

}  // namespace bh
