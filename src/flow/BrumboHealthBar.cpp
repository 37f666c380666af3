/*
 * Reads the monster's life every frame and writes it to the bar and the number. Monster keeps the
 * Brumbo it found and searches again while it has none, so the bar may exist before the monster
 * does.
 */
#include "flow/BrumboHealthBar.h"

#include <algorithm>
#include <string>

#include "characters/Brumbo.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

BH_COMPONENT(BrumboHealthBar) {
  r.Field("_Fill", &BrumboHealthBar::_Fill).Field("_Value", &BrumboHealthBar::_Value);
}

Brumbo* BrumboHealthBar::Monster() {
  if (!monster_) monster_ = engine().FindObjectOfType<Brumbo>();
  return monster_.Get();
}

void BrumboHealthBar::Update() {
  const Brumbo* m = Monster();
  if (!m || m->_LifesMax <= 0) return;
  const int shown = std::max(0, m->_valueLifes);
  // With 30 of 120 left, part is 0.25 and the right edge moves to a quarter of the frame.
  const float part = std::clamp(static_cast<float>(shown) / static_cast<float>(m->_LifesMax), 0.0f, 1.0f);
  if (bh::GameObject* fill = _Fill.Get())
    if (auto* r = fill->GetComponent<bh::RectTransform>()) r->anchorMax.x = part;
  if (bh::GameObject* value = _Value.Get())
    if (auto* t = value->GetComponent<bh::Text>()) t->text = std::to_string(shown) + " / " + std::to_string(m->_LifesMax);
}
