/*
 * Follows one finger from Press through Track to Release and turns its distance from the ring's
 * centre into a direction and a knob position. finger_ decides ownership: while it is set, other
 * presses are ignored.
 */
#include "platform/ui/Joystick.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace bh {

vec2 Joystick::centre() const {
  if (RectTransform* bg = background.Get()) return bg->screenRect().center();
  if (auto* own = GetComponent<RectTransform>()) return own->screenRect().center();
  return vec2(0);
}

float Joystick::reachPixels() const {
  RectTransform* rt = background.Get() ? background.Get() : GetComponent<RectTransform>();
  float r = rt ? rt->screenRect().size().x * 0.5f : 0;
  // At least one pixel, because Move divides by this.
  return std::max(1.0f, r * handleRange);
}

void Joystick::Press(const Touch& t) {
  if (held() || !isActiveAndEnabled()) return;
  finger_ = t.fingerId;
  // The hook runs before Move, so a subclass can change the ring first and the direction is
  // measured from its new centre.
  OnFingerDown(t.position);
  Move(t.position);
}

void Joystick::Track(const std::vector<Touch>& touches) {
  if (!held()) return;
  auto it = std::find_if(touches.begin(), touches.end(), [this](const Touch& t) { return t.fingerId == finger_; });
  // A finger missing from this frame's touches counts as lifted.
  if (it == touches.end() || it->phase == TouchPhase::Ended) {
    Release();
    return;
  }
  if (it->phase == TouchPhase::Moved) Move(it->position);
}

void Joystick::Move(vec2 p) {
  float reach = reachPixels();
  vec2 d = (p - centre()) / reach;
  float len = glm::length(d);
  if (len > 1) d /= len;
  // The dead zone silences the direction but not the knob. With reach 100, a pull of (30, 40) has
  // length 0.5; a deadZone of 0.6 reads zero while the knob still moves.
  direction_ = len < deadZone ? vec2(0) : d;
  if (RectTransform* h = handle.Get()) {
    Canvas* c = h->canvas();
    float scale = c ? c->scaleFactor() : 1.0f;
    h->anchoredPosition = d * reach / scale;
  }
  FingerProcessed();
}

void Joystick::Release() {
  // State is cleared before the hooks run, so callbacks already see a free stick.
  finger_ = -1;
  direction_ = vec2(0);
  if (RectTransform* h = handle.Get()) h->anchoredPosition = vec2(0);
  OnFingerUp();
  FingerLifted();
}

void Joystick::OnDisable() {
  if (held()) Release();
}

void Joystick::FingerProcessed() {
  if (onFingerProcessed) onFingerProcessed();
}

void Joystick::FingerLifted() {
  if (onFingerLifted) onFingerLifted();
}

}  // namespace bh
