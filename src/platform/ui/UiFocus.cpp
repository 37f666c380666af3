/*
 * Moves one focus through the usable selectables of a single canvas by gamepad. Step rebuilds the
 * order, replaces a focus that is no longer in it, turns pad and stick into one step and handles
 * the A button last. Changes to focused_ go through Focus, so highlight and reference stay
 * together.
 */
#include "platform/ui/UiFocus.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace bh {

namespace {

constexpr float kRowTolerance = 12;  // pixels: centres this close count as one row
constexpr float kStickEdge = 0.5f;

bool Usable(Selectable* s) {
  if (!s->interactable || !s->enabled() || !s->gameObject()->activeInHierarchy()) return false;
  auto* g = s->GetComponent<Graphic>();
  return g && g->enabled() && s->GetComponent<RectTransform>();
}

vec2 Centre(Selectable* s) { return s->GetComponent<RectTransform>()->screenRect().center(); }

}  // namespace

std::vector<Selectable*> UiFocus::Order(const std::vector<Canvas*>& canvases) {
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    std::vector<Selectable*> found;
    for (Selectable* s : (*it)->gameObject()->GetComponentsInChildren<Selectable>())
      if (Usable(s)) found.push_back(s);
    // Only the front-most canvas with something usable counts, so focus cannot wander to buttons
    // under an open menu.
    if (found.empty()) continue;
    std::stable_sort(found.begin(), found.end(), [](Selectable* a, Selectable* b) {
      vec2 ca = Centre(a), cb = Centre(b);
      if (std::fabs(ca.y - cb.y) > kRowTolerance) return ca.y > cb.y;  // y counts from the bottom
      return ca.x < cb.x;
    });
    return found;
  }
  return {};
}

void UiFocus::Focus(Selectable* s) {
  if (Selectable* old = focused_.Get()) old->SetFocused(false);
  focused_ = s;
  if (s) s->SetFocused(true);
}

void UiFocus::Step(Engine& engine, const std::vector<Canvas*>& canvases) {
  const Gamepad& pad = engine.input().pad();
  if (!pad.connected()) {
    Focus(nullptr);
    return;
  }
  std::vector<Selectable*> order = Order(canvases);
  if (order.empty()) {
    Focus(nullptr);
    return;
  }
  // A destroyed or disabled selectable is not in the order, and neither is null; focus then starts
  // at the front.
  auto at = std::find(order.begin(), order.end(), focused_.Get());
  if (at == order.end()) {
    Focus(order.front());
    at = order.begin();
  }
  const float sx = pad.GetAxis(PadAxis::LX), sy = pad.GetAxis(PadAxis::LY);
  // Down or right is 1, up or left -1; the first test wins, so down-left counts as 1.
  const int stick = (sy < -kStickEdge || sx > kStickEdge) ? 1 : (sy > kStickEdge || sx < -kStickEdge) ? -1 : 0;
  // Only a change counts: readings 0, 1, 1, -1 move on the second and the fourth.
  const bool stickMoved = stick != 0 && stick != stickStep_;
  stickStep_ = stick;
  int step = 0;
  if (pad.GetButtonDown(PadButton::DPadDown) || pad.GetButtonDown(PadButton::DPadRight) || (stickMoved && stick > 0))
    step = 1;
  if (pad.GetButtonDown(PadButton::DPadUp) || pad.GetButtonDown(PadButton::DPadLeft) || (stickMoved && stick < 0))
    step = -1;
  if (step != 0) {
    const int n = static_cast<int>(order.size());
    // Adding n keeps the remainder from going negative: of 3, index 0 with step -1 gives (0 - 1 +
    // 3) % 3 = 2, the last.
    Focus(order[((at - order.begin()) + step + n) % n]);
  }
  if (pad.GetButtonDown(PadButton::A))
    if (auto* b = dynamic_cast<Button*>(focused_.Get())) engine.Guard(b, "pad press", [b] { b->Click(); });
}

}  // namespace bh
