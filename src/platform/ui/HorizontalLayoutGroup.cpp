/*
 * Lays children side by side at their current widths, all starting at the top, and reports the
 * block's size to the base class.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace bh {

BH_COMPONENT(HorizontalLayoutGroup) {
  r.Inherit<LayoutGroup>();
  r.Field("spacing", &HorizontalLayoutGroup::spacing)
      .Field("childControlHeight", &HorizontalLayoutGroup::childControlHeight);
}

vec2 HorizontalLayoutGroup::Place(const std::vector<RectTransform*>& children, vec2 content,
                                  std::vector<vec2>& offsets, std::vector<vec2>& sizes) {
  float x = 0, height = 0;
  for (std::size_t i = 0; i < children.size(); ++i) {
    vec2 s = children[i]->rect().size();
    if (childControlHeight) s.y = content.y;
    offsets[i] = vec2(x, 0);
    sizes[i] = s;
    x += s.x + spacing;
    height = std::max(height, s.y);
  }
  // The last child's trailing spacing is taken off: widths 50 and 30 with spacing 10 leave x at
  // 100, so the block is 90 wide.
  return vec2(children.empty() ? 0 : x - spacing, height);
}

}  // namespace bh
