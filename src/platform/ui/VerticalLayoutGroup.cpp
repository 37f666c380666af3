/*
 * Stacks children in a column and reports the space they fill.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace bh {

BH_COMPONENT(VerticalLayoutGroup) {
  r.Inherit<LayoutGroup>();
  r.Field("spacing", &VerticalLayoutGroup::spacing).Field("childControlWidth", &VerticalLayoutGroup::childControlWidth);
}

// offsets and sizes must already have one slot per child. Heights 30 and 20 with spacing 5 give
// offsets 0 and 35; y ends at 60, and without the trailing gap the height is 55.
vec2 VerticalLayoutGroup::Place(const std::vector<RectTransform*>& children, vec2 content, std::vector<vec2>& offsets,
                                std::vector<vec2>& sizes) {
  float y = 0, width = 0;
  for (std::size_t i = 0; i < children.size(); ++i) {
    vec2 s = children[i]->rect().size();
    if (childControlWidth) s.x = content.x;
    offsets[i] = vec2(0, y);
    sizes[i] = s;
    y += s.y + spacing;
    width = std::max(width, s.x);
  }
  return vec2(width, children.empty() ? 0 : y - spacing);
}

}  // namespace bh
