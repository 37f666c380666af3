#pragma once
#include "platform/ui/LayoutGroup.h"

namespace bh {

// Children top to bottom. With childControlWidth they span the content width.
class VerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = true;

 protected:
  vec2 Place(const std::vector<RectTransform*>& children, vec2 content, std::vector<vec2>& offsets,
             std::vector<vec2>& sizes) override;
};

}  // namespace bh
