#pragma once
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/ui/UiRect.h"

namespace bh {

class Canvas;

// Placement of a UI element inside its parent's rectangle, in canvas units
// (reference pixels, y up). The anchors pick a point or stretch of the parent;
// the pivot of this rectangle sits at anchoredPosition from the anchor point.
class RectTransform : public Component {
 public:
  vec2 anchorMin{0.5f}, anchorMax{0.5f};
  vec2 pivot{0.5f};
  vec2 anchoredPosition{0};
  vec2 sizeDelta{100, 100};

  // The nearest RectTransform among the object's ancestors (null at a canvas root).
  RectTransform* parentRect() const;
  // The top-most canvas this element belongs to (null: not on a canvas).
  Canvas* canvas() const;
  // Rectangle in canvas units; a canvas object covers its whole canvas.
  UiRect rect() const;
  // Rectangle in screen pixels (origin bottom left, like input positions).
  UiRect screenRect() const;
  // Anchors and pivot on one point of the parent, keeping the given size.
  void SetAnchoredBox(vec2 anchor, vec2 pivotPoint, vec2 position, vec2 size);
  // Stretches over the whole parent.
  void Stretch();

 private:
  // rect() with this element's canvas() already found: the parents' rects
  // share it, unless it sits below them.
  UiRect RectIn(Canvas* top) const;
};

}  // namespace bh
