#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace bh {

class Graphic;

// A screen overlay. Canvases draw after the 3D scene in ascending
// sortingOrder; the highest takes taps first. Its units are reference pixels:
// the screen is scaled from referenceResolution, matching width (0) or
// height (1) or in between in log space, like a scale-with-screen scaler.
class Canvas : public Component {
 public:
  int sortingOrder = 0;
  vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;
  bool scaleWithScreenSize = true;  // false: one unit is one pixel

  void Awake() override;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas in its own units.
  vec2 size() const;
  // True when no canvas is above this one (nested canvases draw with their root).
  bool isRoot() const;
  // Enabled graphics on active objects, in drawing order (parents before
  // children, earlier siblings first).
  std::vector<Graphic*> CollectGraphics() const;
};

}  // namespace bh
