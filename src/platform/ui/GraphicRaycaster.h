#pragma once
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace bh {

class Graphic;

// Finds what a screen point lands on in its canvas: the top-most raycast
// target under it. Canvases add one for themselves.
class GraphicRaycaster : public Component {
 public:
  // Null when the point hits no raycast target of this canvas.
  Graphic* Raycast(vec2 screenPoint) const;
};

}  // namespace bh
