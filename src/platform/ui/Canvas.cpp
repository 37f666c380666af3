/*
 * Works out how large a canvas unit is on screen and which graphics the canvas holds. The size in
 * canvas units is the screen size divided by the scale factor, so both follow the screen on each
 * call, with nothing cached.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"

namespace bh {

BH_COMPONENT(Canvas) {
  r.Field("sortingOrder", &Canvas::sortingOrder)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("scaleWithScreenSize", &Canvas::scaleWithScreenSize);
}

void Canvas::Awake() {
  // Overlays built in code get their rectangle and tap handling without asking.
  if (!GetComponent<RectTransform>()) AddComponent<RectTransform>();
  if (!GetComponent<GraphicRaycaster>()) AddComponent<GraphicRaycaster>();
}

float Canvas::scaleFactor() const {
  // A scale of 1 stands in for unusable sizes, which would break the logarithms below and the
  // division in size().
  if (!scaleWithScreenSize || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  vec2 screen = engine().screenSize();
  if (screen.x <= 0 || screen.y <= 0) return 1;
  float lw = std::log2(screen.x / referenceResolution.x), lh = std::log2(screen.y / referenceResolution.y);
  // Blending logarithms gives a geometric mean: 2560x720 against 1280x720 at 0.5 has lw 1 and lh
  // 0, so the scale is about 1.41, not 1.5.
  return std::exp2(lw + (lh - lw) * Clamp01(matchWidthOrHeight));
}

vec2 Canvas::size() const { return engine().screenSize() / scaleFactor(); }

bool Canvas::isRoot() const {
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

namespace {
void Collect(const GameObject* g, std::vector<Graphic*>& out) {
  // Returning here drops the whole subtree, not just this object.
  if (!g->activeInHierarchy() || g->IsDestroying()) return;
  for (Graphic* gr : g->GetComponents<Graphic>())
    if (gr->enabled()) out.push_back(gr);
  for (Transform* c : g->transform()->children()) Collect(c->gameObject(), out);
}
}  // namespace

std::vector<Graphic*> Canvas::CollectGraphics() const {
  std::vector<Graphic*> out;
  Collect(gameObject(), out);
  return out;
}

}  // namespace bh
