/*
 * Shows the chosen option in a caption and builds the open list from scratch each time it is
 * shown. Show creates a full-canvas blocker holding a panel with one button per option; list_
 * refers to that blocker, so it doubles as the open flag, and Hide removes the whole tree.
 * Choosing an option goes through SetValue, which clamps the index, refreshes the caption and then
 * notifies bindings before listeners.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bh {

BH_COMPONENT(Dropdown) {
  r.Inherit<Selectable>();
  r.Field("options", &Dropdown::options)
      .Field("value", &Dropdown::value)
      .Field("captionText", &Dropdown::captionText)
      .Field("onValueChanged", &Dropdown::onValueChanged)
      .Field("listColor", &Dropdown::listColor)
      .Field("itemColor", &Dropdown::itemColor)
      .Field("selectedItemColor", &Dropdown::selectedItemColor);
}

Text* Dropdown::caption() const {
  if (Text* t = captionText.Get()) return t;
  return gameObject()->GetComponentInChildren<Text>();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}

void Dropdown::SetValueWithoutNotify(int v) {
  // The empty case is split off because std::clamp is undefined when its upper bound, here -1,
  // lies below the lower.
  value = options.empty() ? 0 : std::clamp(v, 0, int(options.size()) - 1);
  RefreshShownValue();
}

void Dropdown::SetValue(int v) {
  int before = value;
  SetValueWithoutNotify(v);
  // Compares after clamping: with three options and value 2, SetValue(9) ends at 2 again and
  // nobody is notified.
  if (value != before) Notify();
}

void Dropdown::RefreshShownValue() {
  Text* t = caption();
  if (!t) return;
  // value is a public field and can be out of range here; the caption is then blank.
  t->text = value >= 0 && value < int(options.size()) ? options[std::size_t(value)] : "";
}

void Dropdown::Notify() {
  // The index and both lists are copied first, since a handler may set another value or edit the
  // lists while the loops run.
  int v = value;
  auto bindings = onValueChanged;
  auto fns = listeners;
  for (MethodBinding b : bindings) {
    if (!b.arg) b.SetArg(v);
    b.Invoke();
  }
  for (auto& fn : fns) Log::Guarded("a dropdown listener", [&] { fn(v); });
}

void Dropdown::OnTap(vec2) {
  if (expanded()) Hide();
  else Show();
}

GameObject* Dropdown::AddItem(Transform* parent, int index, float top, vec2 size, int fontSize) {
  Engine& e = engine();
  GameObject* item = e.CreateGameObject("Item " + std::to_string(index) + ": " + options[std::size_t(index)], parent);
  auto* rt = item->AddComponent<RectTransform>();
  rt->SetAnchoredBox(vec2(0, 1), vec2(0, 1), vec2(0, -top), size);
  item->AddComponent<Image>()->color = index == value ? selectedItemColor : itemColor;
  Ref<Dropdown> self(this);
  item->AddComponent<Button>()->AddListener([self, index] {
    if (Dropdown* d = self.Get()) {
      // Closing comes first, so handlers run by SetValue find the list already closed, and d is
      // not used again if one of them destroys this dropdown.
      d->Hide();
      d->SetValue(index);
    }
  });
  GameObject* label = e.CreateGameObject("Item Label", item->transform());
  auto* lrt = label->AddComponent<RectTransform>();
  lrt->Stretch();
  lrt->sizeDelta = vec2(-24, 0);
  auto* text = label->AddComponent<Text>();
  text->text = options[std::size_t(index)];
  text->fontSize = fontSize;
  text->alignment = TextAnchor::MiddleLeft;
  text->raycastTarget = false;
  if (Text* c = caption()) {
    text->font = c->font;
    text->color = c->color;
    text->alignment = c->alignment;  // options line up with the closed box, whatever the script's direction
  }
  return item;
}

void Dropdown::Show() {
  auto* own = GetComponent<RectTransform>();
  Canvas* canvas = own ? own->canvas() : nullptr;
  // Opening again while expanded would overwrite list_ and leave the earlier list with nothing to
  // remove it.
  if (expanded() || !canvas || options.empty()) return;
  Engine& e = engine();
  // A full-canvas blocker: a tap beside the list closes it and reaches nothing else.
  GameObject* list = e.CreateGameObject(gameObject()->name() + " List", canvas->transform());
  list->AddComponent<RectTransform>()->Stretch();
  list->AddComponent<Image>()->color = vec4(0);
  Ref<Dropdown> self(this);
  list->AddComponent<Button>()->AddListener([self] {
    if (Dropdown* d = self.Get()) d->Hide();
  });
  UiRect box = own->rect();
  float itemH = std::max(48.0f, box.size().y);
  float h = itemH * float(options.size());
  // Opens downward if the list fits above the canvas's bottom edge: three 48-unit rows need 144,
  // so a box whose bottom is at 200 opens below and one at 100 opens above.
  bool below = box.min.y - h >= 0;
  GameObject* panel = e.CreateGameObject("Options", list->transform());
  panel->AddComponent<RectTransform>()->SetAnchoredBox(vec2(0), below ? vec2(0, 1) : vec2(0, 0),
                                                       below ? box.min : vec2(box.min.x, box.max.y),
                                                       vec2(box.size().x, h));
  panel->AddComponent<Image>()->color = listColor;
  Text* c = caption();
  int fontSize = c ? c->fontSize : 24;
  for (int i = 0; i < int(options.size()); ++i)
    AddItem(panel->transform(), i, itemH * float(i), vec2(box.size().x, itemH), fontSize);
  list_ = list;
}

void Dropdown::Hide() {
  GameObject* list = list_.Get();
  if (!list) return;
  // Cleared before removal, so expanded() is false at once and a nested Hide finds nothing to do.
  list_.Reset();
  bh::Remove(list);
}

}  // namespace bh
