/*
 * Walks the canvas's graphics from last to first and returns the first raycast target whose screen
 * rectangle contains the point.
 */
#include "platform/ui/GraphicRaycaster.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace bh {

BH_COMPONENT(GraphicRaycaster) {}

Graphic* GraphicRaycaster::Raycast(vec2 screenPoint) const {
  auto* canvas = GetComponent<Canvas>();
  if (!canvas || !isActiveAndEnabled()) return nullptr;
  auto graphics = canvas->CollectGraphics();
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
    Graphic* g = *it;
    // Graphics that are not raycast targets let the point through to whatever lies behind them.
    if (!g->raycastTarget) continue;
    if (RectTransform* rt = g->rectTransform(); rt && rt->screenRect().Contains(screenPoint)) return g;
  }
  return nullptr;
}

}  // namespace bh
