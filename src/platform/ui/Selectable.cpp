/*
 * Gives a tap a visible pressed look: Tap starts a 0.12 s countdown and a hold, and Update ends
 * the hold once no button or touch is down, then rewrites the tint.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"

namespace bh {

namespace {
constexpr float kPressedLookSeconds = 0.12f;
}

Graphic* Selectable::graphic() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::Tap(vec2 screenPoint) {
  if (!interactable) return;
  pressedFor_ = kPressedLookSeconds;
  holding_ = true;
  ApplyTint();
  OnTap(screenPoint);
}

void Selectable::Update() {
  Input& in = engine().input();
  pressedFor_ -= engine().time().unscaledDeltaTime;
  if (holding_ && !in.GetMouseButton(0) && in.touchCount() == 0) holding_ = false;
  ApplyTint();
}

void Selectable::OnDisable() {
  pressedFor_ = 0;
  holding_ = false;
  ApplyTint();
}

void Selectable::ApplyTint() {
  // Disabled wins over pressed, and pressed over focused, when several apply at once.
  if (Graphic* g = graphic())
    g->tint = !interactable ? disabledColor : pressed() ? pressedColor : focused_ ? focusedColor : normalColor;
}

}  // namespace bh
