/*
 * Works out where a UI element sits by solving its anchors inside the parent's rectangle, which is
 * solved the same way, up to the canvas object or, with no canvas above, the screen. Nothing is
 * cached here, so a changed field shows in the next call, and the cost grows with nesting depth.
 * Results stay in canvas units until screenRect() scales them.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"

namespace bh {

BH_COMPONENT(RectTransform) {
  r.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

RectTransform* RectTransform::parentRect() const {
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* r = t->gameObject()->GetComponent<RectTransform>()) return r;
  return nullptr;
}

Canvas* RectTransform::canvas() const {
  Canvas* top = nullptr;
  for (const Transform* t = transform(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) top = c;
  return top;
}

UiRect RectTransform::rect() const { return RectIn(canvas()); }

UiRect RectTransform::RectIn(Canvas* c) const {
  if (c && c->gameObject() == gameObject()) return {vec2(0), c->size()};
  RectTransform* parent = parentRect();
  // The top-most canvas is the parent's too when it sits at or above the
  // parent; below it, the parent has none (nothing above the top-most).
  Canvas* parentTop = parent && c && parent->transform()->IsChildOf(c->transform()) ? c : nullptr;
  // An element with no canvas above is laid out on the screen.
  UiRect p = parent ? parent->RectIn(parentTop) : UiRect{vec2(0), c ? c->size() : engine().screenSize()};
  // With a parent from (0,0) to (800,600) and the default fields, lo and hi are both (400,300), so
  // the size is just sizeDelta, 100 by 100, and the result runs from (350,250) to (450,350). When
  // the anchors differ, sizeDelta is added to the stretch between them, so a negative value insets
  // the element.
  vec2 lo = p.min + p.size() * anchorMin, hi = p.min + p.size() * anchorMax;
  vec2 size = (hi - lo) + sizeDelta;
  vec2 at = glm::mix(lo, hi, pivot) + anchoredPosition;
  return {at - size * pivot, at + size * (vec2(1) - pivot)};
}

UiRect RectTransform::screenRect() const {
  Canvas* c = canvas();
  // Without a canvas the rectangle was laid out on the screen size itself, so it needs no scaling.
  return rect().Scaled(c ? c->scaleFactor() : 1.0f);
}

void RectTransform::SetAnchoredBox(vec2 anchor, vec2 pivotPoint, vec2 position, vec2 size) {
  anchorMin = anchorMax = anchor;
  pivot = pivotPoint;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::Stretch() {
  anchorMin = vec2(0);
  anchorMax = vec2(1);
  anchoredPosition = vec2(0);
  sizeDelta = vec2(0);
}

}  // namespace bh
