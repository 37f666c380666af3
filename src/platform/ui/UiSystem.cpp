/*
 * Routes fingers and taps to UI objects and keeps layouts arranged. New touches and taps share one
 * path: Raycast asks the canvases front to back for a graphic, and InParents climbs from it to the
 * component that reacts. Canvases supplies the order for that search and for gamepad focus, while
 * the text engine is made when first asked for.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextEngine.h"

namespace bh {

BH_SYSTEM(UiSystem, Ui);

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}
UiSystem::~UiSystem() = default;

TextEngine& UiSystem::text() {
  if (!text_) text_ = std::make_unique<TextEngine>();
  return *text_;
}

TextEngine& UiSystem::TextFor(Engine& engine) {
  if (auto* ui = engine.GetSystem<UiSystem>()) return ui->text();
  // Only an engine built without systems gets here; keep one engine for it.
  static TextEngine fallback;
  return fallback;
}

std::vector<Canvas*> UiSystem::Canvases() const {
  std::vector<Canvas*> out;
  for (Canvas* c : engine_.FindObjectsOfType<Canvas>())
    if (c->enabled() && c->isRoot()) out.push_back(c);
  // Equal sortingOrder keeps the found order; Raycast walks it backwards, so of two equal canvases
  // the later one is asked first.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

Graphic* UiSystem::Raycast(vec2 p) const {
  auto canvases = Canvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (auto* rc = (*it)->GetComponent<GraphicRaycaster>())
      if (Graphic* g = rc->Raycast(p)) return g;
  return nullptr;
}

namespace {
// Starts at the object itself and returns the nearest active component, so a hit on a button's
// label reaches the button.
template <class T> T* InParents(GameObject* g) {
  for (Transform* t = g->transform(); t; t = t->parent())
    for (T* c : t->gameObject()->GetComponents<T>())
      if (c->isActiveAndEnabled()) return c;
  return nullptr;
}
}  // namespace

void UiSystem::OnInput() {
  focus_.Step(engine_, Canvases());
  const auto& touches = engine_.input().touches();
  auto sticks = engine_.FindObjectsOfType<Joystick>();
  // The finger hooks are game code: guarded, and sticks re-checked after each.
  std::vector<Ref<Joystick>> live(sticks.begin(), sticks.end());
  for (auto& r : live)
    if (Joystick* s = r.Get()) engine_.Guard(s, "stick", [&] { s->Track(touches); });
  for (const Touch& t : touches) {
    if (t.phase != TouchPhase::Began) continue;
    // A finger that a stick already holds must not press a second one, so only new touches without
    // an owner are raycast.
    bool owned = std::any_of(live.begin(), live.end(), [&](const Ref<Joystick>& s) { return s && s->fingerId() == t.fingerId; });
    if (owned) continue;
    if (Graphic* g = Raycast(t.position))
      if (Joystick* s = InParents<Joystick>(g->gameObject())) engine_.Guard(s, "stick", [&] { s->Press(t); });
  }
}

bool UiSystem::HandleTap(vec2 p) {
  // The hit test reads rectangles, which may have changed since the last arrangement.
  ArrangeLayouts();
  Graphic* g = Raycast(p);
  if (!g) return false;
  if (Selectable* s = InParents<Selectable>(g->gameObject())) s->Tap(p);
  return true;  // any raycast target keeps the tap from what lies beneath
}

void UiSystem::ArrangeLayouts() {
  for (LayoutGroup* l : engine_.FindObjectsOfType<LayoutGroup>())
    if (l->enabled()) l->Arrange();
}

void UiSystem::LateStep(float) { ArrangeLayouts(); }

void UiSystem::HeldStep(float) { ArrangeLayouts(); }

std::optional<vec2> UiSystem::ScreenPointOf(const std::string& name) {
  for (const auto& o : engine_.objects()) {
    // Names need not be unique: an unusable match is passed over and the search goes on, so a
    // later namesake can answer.
    if (o->name() != name || !o->activeInHierarchy() || o->IsDestroying()) continue;
    auto* rt = o->GetComponent<RectTransform>();
    if (rt && rt->canvas()) return rt->screenRect().center();
  }
  return std::nullopt;
}

}  // namespace bh
