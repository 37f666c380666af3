#pragma once
#include "platform/ui/LayoutGroup.h"

namespace bh {

// Children in rows of equal cells, left to right then top to bottom.
// constraintCount > 0 fixes the number of columns; 0 fits as many as the width takes.
class GridLayoutGroup : public LayoutGroup {
 public:
  vec2 cellSize{100, 100};
  vec2 spacing{0};
  int constraintCount = 0;

  int columns(float contentWidth) const;

 protected:
  vec2 Place(const std::vector<RectTransform*>& children, vec2 content, std::vector<vec2>& offsets,
             std::vector<vec2>& sizes) override;
};

}  // namespace bh
