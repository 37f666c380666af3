#include "platform/ads/AdWidgets.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bh {

namespace {
constexpr int kHeadlineSize = 48, kCountdownSize = 30, kCloseSize = 36;
}  // namespace

float AdWidgets::Scale() const {
  // The canvas counts pixels; text keeps its look from the 720-pixel-high reference upwards.
  vec2 screen = engine_.screenSize();
  return std::max(1.0f, std::min(screen.x, screen.y) / 720.0f);
}

int AdWidgets::Scaled(int size) const { return int(std::lround(float(size) * Scale())); }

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
  // Strips first: a full-screen ad covers the banners as it covers the game.
  GameObject* strips = engine_.CreateGameObject("AdBanners", root->transform());
  strips->AddComponent<RectTransform>()->Stretch();
  bannersRoot_ = strips;
  GameObject* screen = Box("AdScreen", root, vec4(0.05f, 0.07f, 0.12f, 1));
  screen->GetComponent<RectTransform>()->Stretch();
  fullScreen_ = screen;
  headline_ = Label(screen, "", kHeadlineSize);
  GameObject* bottom = engine_.CreateGameObject("Countdown", screen->transform());
  bottom->AddComponent<RectTransform>();
  countdownBox_ = bottom;
  countdown_ = Label(bottom, "", kCountdownSize);
  GameObject* close = Box("AdClose", screen, vec4(0.9f, 0.9f, 0.9f, 1));
  closeLabel_ = Label(close, "\u2715", kCloseSize);
  closeLabel_->color = vec4(0, 0, 0, 1);
  close_ = close;
}

void AdWidgets::FitFullScreen() {
  float s = Scale();
  headline_->fontSize = Scaled(kHeadlineSize);
  countdown_->fontSize = Scaled(kCountdownSize);
  countdownBox_->GetComponent<RectTransform>()->SetAnchoredBox(vec2(0.5f, 0), vec2(0.5f, 0), vec2(0, 40 * s),
                                                               vec2(600, 60) * s);
  // The glyph fills about half of the button the network sized.
  if (RectTransform* rt = close_->GetComponent<RectTransform>()) closeLabel_->fontSize = int(rt->sizeDelta.y * 0.5f);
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
    FitFullScreen();
  }
  while (banners_.size() < s.banners.size()) {
    GameObject* b = Box("AdBanner", bannersRoot_.Get(), vec4(0.15f, 0.15f, 0.18f, 0.95f));
    Label(b, "Advertisement", 18);
    banners_.push_back(b);
  }
  for (std::size_t i = 0; i < banners_.size(); ++i) {
    if (!banners_[i]) continue;
    banners_[i]->SetActive(i < s.banners.size());
    if (i >= s.banners.size()) continue;
    Place(banners_[i].Get(), s.banners[i]);
    // The strip's label follows the strip's height, which the network scales by density.
    if (Text* t = banners_[i]->GetComponentInChildren<Text>(true))
      t->fontSize = std::max(12, int((s.banners[i].max.y - s.banners[i].min.y) * 0.4f));
  }
}

}  // namespace bh
