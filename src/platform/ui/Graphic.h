#pragma once
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/MathUtil.h"
#include "platform/ui/UiBatch.h"
#include "platform/ui/UiRect.h"

namespace bh {

class RectTransform;

// Something a canvas draws in its RectTransform. A raycast target takes the
// taps that land on it, so nothing under it (other canvases, the world) does.
class Graphic : public Component {
 public:
  vec4 color{1, 1, 1, 1};
  bool raycastTarget = true;
  // Multiplied into color when drawn; buttons use it for their pressed look.
  vec4 tint{1, 1, 1, 1};

  void Awake() override;
  RectTransform* rectTransform() const;
  vec4 drawColor() const { return color * tint; }
  // Appends this graphic's quads; rect in screen pixels, scale = pixels per canvas unit.
  virtual void Populate(UiBatch& batch, const UiRect& rect, float scale) = 0;

  template <class T> static void RegisterFields(ComponentRegistry::Builder<T>& r) {
    r.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
  }
};

}  // namespace bh
