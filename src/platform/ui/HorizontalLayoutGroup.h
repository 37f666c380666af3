#pragma once
#include "platform/ui/LayoutGroup.h"

namespace bh {

// Children left to right. With childControlHeight they span the content height.
class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlHeight = true;

 protected:
  vec2 Place(const std::vector<RectTransform*>& children, vec2 content, std::vector<vec2>& offsets,
             std::vector<vec2>& sizes) override;
};

}  // namespace bh
