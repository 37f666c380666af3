#pragma once
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"

namespace bh {


// Something that reacts to a tap, with a tinted look: normal, pressed (while
// the pointer that pressed it is down, and at least a moment) or disabled.
class Selectable : public Component {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // empty: the graphic on this object
  vec4 normalColor{1, 1, 1, 1};
  vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
  vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void Update() override;
  void OnDisable() override;
  // A tap landed on this element (or a child without its own handler).
  void Tap(vec2 screenPoint);
  bool pressed() const { return pressedFor_ > 0 || holding_; }
  // The gamepad's focus is on it (UiFocus): drawn brighter.
  void SetFocused(bool on) { focused_ = on; ApplyTint(); }
  bool focused() const { return focused_; }
  vec4 focusedColor{1.3f, 1.3f, 1.3f, 1};

  template <class T> static void RegisterFields(ComponentRegistry::Builder<T>& r) {
    r.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
  }

 protected:
  virtual void OnTap(vec2 screenPoint) = 0;
  Graphic* graphic() const;

 private:
  void ApplyTint();
  float pressedFor_ = 0;
  bool holding_ = false;
  bool focused_ = false;
};

}  // namespace bh
