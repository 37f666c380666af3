/*
 * Makes sure a graphic has a rectangle to be drawn in, adding one when missing.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/RectTransform.h"

namespace bh {

void Graphic::Awake() {
  if (!GetComponent<RectTransform>()) AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace bh
