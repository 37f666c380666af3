#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/MathUtil.h"
#include "platform/ui/TextAnchor.h"

namespace bh {

class RectTransform;

// Places the active child rectangles of its object in child order. Runs
// every frame before drawing and hit tests, so later changes are picked up.
class LayoutGroup : public Component {
 public:
  vec4 padding{0};  // left, right, top, bottom
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Sets the children's anchors (top-left), positions and sizes.
  void Arrange();

  template <class T> static void RegisterFields(ComponentRegistry::Builder<T>& r) {
    r.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
  }

 protected:
  // Child i of n: top-left offset and size, relative to the content box's
  // top-left (x right, y down). Returns the size of the whole block.
  virtual vec2 Place(const std::vector<RectTransform*>& children, vec2 contentSize,
                     std::vector<vec2>& offsets, std::vector<vec2>& sizes) = 0;
};

}  // namespace bh
