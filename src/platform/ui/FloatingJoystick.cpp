/*
 * Keeps the stick's ring hidden until a finger lands, centres it there, and hides it on release.
 */
#include "platform/ui/FloatingJoystick.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace bh {

BH_COMPONENT(FloatingJoystick) { r.Inherit<Joystick>(); }

void FloatingJoystick::Start() {
  if (!held()) ShowRing(false);
}

void FloatingJoystick::ShowRing(bool on) {
  // If the ring is this very object, deactivating it would switch off the joystick too.
  if (RectTransform* bg = background.Get())
    if (bg->gameObject() != gameObject()) bg->gameObject()->SetActive(on);
}

void FloatingJoystick::OnFingerDown(vec2 p) {
  RectTransform* bg = background.Get();
  if (bg) {
    // Put the ring's centre under the finger, in its parent's units.
    RectTransform* parent = bg->parentRect();
    Canvas* c = bg->canvas();
    float scale = c ? c->scaleFactor() : 1.0f;
    vec2 parentMin = parent ? parent->rect().min : vec2(0);
    vec2 size = bg->rect().size();
    // A finger at x 600 with scale 2 and parent minimum 100 gives 600 / 2 - 100 = 200.
    bg->SetAnchoredBox(vec2(0), vec2(0.5f), p / scale - parentMin, size);
  }
  ShowRing(true);
}

void FloatingJoystick::OnFingerUp() { ShowRing(false); }

}  // namespace bh
