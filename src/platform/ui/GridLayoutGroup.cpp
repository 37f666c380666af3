/*
 * Computes cell offsets from each child's index and reports the size of the block they fill; the
 * children's own sizes are ignored.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace bh {

BH_COMPONENT(GridLayoutGroup) {
  r.Inherit<LayoutGroup>();
  r.Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

int GridLayoutGroup::columns(float contentWidth) const {
  if (constraintCount > 0) return constraintCount;
  float step = cellSize.x + spacing.x;
  // One spacing is added because the last column has no gap after it: width 320 with cells of 100
  // and spacing 10 gives 330 / 110 = 3. The result is at least 1, since Place divides by it.
  return step <= 0 ? 1 : std::max(1, int(std::floor((contentWidth + spacing.x) / step)));
}

vec2 GridLayoutGroup::Place(const std::vector<RectTransform*>& children, vec2 content, std::vector<vec2>& offsets,
                            std::vector<vec2>& sizes) {
  int cols = columns(content.x);
  for (std::size_t i = 0; i < children.size(); ++i) {
    int col = int(i) % cols, row = int(i) / cols;
    offsets[i] = vec2(float(col) * (cellSize.x + spacing.x), float(row) * (cellSize.y + spacing.y));
    sizes[i] = cellSize;
  }
  if (children.empty()) return vec2(0);
  int used = std::min(cols, int(children.size()));
  // Rounds up: 7 children in 3 columns make 3 rows.
  int rows = (int(children.size()) + cols - 1) / cols;
  return vec2(float(used) * (cellSize.x + spacing.x) - spacing.x, float(rows) * (cellSize.y + spacing.y) - spacing.y);
}

}  // namespace bh
