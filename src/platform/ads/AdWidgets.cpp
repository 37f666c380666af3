#include "platform/ads/AdWidgets.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bh {

void AdWidgets::Place(GameObject* o, const AdRect& r) {
  o->GetComponent<RectTransform>()->SetAnchoredBox(vec2(0), vec2(0), r.min, r.max - r.min);
}

GameObject* AdWidgets::Box(const std::string& name, GameObject* parent, vec4 colour) {
  GameObject* o = engine_.CreateGameObject(name, parent->transform());
  o->AddComponent<RectTransform>();
  auto* img = o->AddComponent<Image>();
  img->color = colour;
  img->raycastTarget = false;  // the ads system takes these taps itself
  return o;
}

Text* AdWidgets::Label(GameObject* parent, const std::string& text, int size) {
  GameObject* o = engine_.CreateGameObject("Label", parent->transform());
  o->AddComponent<RectTransform>()->Stretch();
  auto* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->alignment = TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

void AdWidgets::EnsureBuilt() {
  if (canvas_) return;
  banners_.clear();  // the old strips went with the old scene
  GameObject* root = engine_.CreateGameObject("AdCanvas");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = kSortingOrder;
  canvas->scaleWithScreenSize = false;  // units are the pixels the network lays out in
  canvas_ = root;
  GameObject* screen = Box("AdScreen", root, vec4(0.05f, 0.07f, 0.12f, 1));
  screen->GetComponent<RectTransform>()->Stretch();
  fullScreen_ = screen;
  headline_ = Label(screen, "", 48);
  GameObject* bottom = engine_.CreateGameObject("Countdown", screen->transform());
  bottom->AddComponent<RectTransform>()->SetAnchoredBox(vec2(0.5f, 0), vec2(0.5f, 0), vec2(0, 40), vec2(600, 60));
  countdown_ = Label(bottom, "", 30);
  GameObject* close = Box("AdClose", screen, vec4(0.9f, 0.9f, 0.9f, 1));
  Label(close, "X", 36)->color = vec4(0, 0, 0, 1);
  close_ = close;
}

void AdWidgets::Apply(const AdOverlay::Screen& s) {
  if (!s.fullScreen && s.banners.empty() && !canvas_) return;
  EnsureBuilt();
  fullScreen_->SetActive(s.fullScreen);
  if (s.fullScreen) {
    headline_->text = s.headline;
    countdown_->text = s.countdown;
    close_->SetActive(s.closeVisible);
    Place(close_.Get(), s.closeRect);
  }
  while (banners_.size() < s.banners.size()) {
    GameObject* b = Box("AdBanner", canvas_.Get(), vec4(0.15f, 0.15f, 0.18f, 0.95f));
    Label(b, "Advertisement", 18);
    banners_.push_back(b);
  }
  for (std::size_t i = 0; i < banners_.size(); ++i) {
    if (!banners_[i]) continue;
    banners_[i]->SetActive(i < s.banners.size());
    if (i < s.banners.size()) Place(banners_[i].Get(), s.banners[i]);
  }
}

}  // namespace bh
