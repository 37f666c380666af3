/*
 * Simulates an ad network: RequestLoad and RequestShow settle an ad's state at once and queue a
 * callback, which DeliverDue runs in a later frame. A full-screen show passes from RequestShow,
 * which reserves showing_, to BeginShow, which holds the world, and then to EndShow, which
 * releases it. Pump advances that ad's clock, shownFor_, and has to run each frame, since nothing
 * is delivered without it. The network holds ads by weak pointer, so one dropped by its owner
 * loses its pending events.
 */
#include "platform/ads/AdNetwork.h"

#include <algorithm>
#include <regex>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bh {

AdNetwork::AdNetwork(Engine& engine) : engine_(engine) {}

double AdNetwork::Setting(const char* key, double def) const { return engine_.settings().GetNumber(key, def); }

// The floor of 0.1 keeps PixelsToDp from dividing by zero; 1080 pixels at density 2.5 give 432.
float AdNetwork::density() const { return std::max(0.1f, float(Setting("ad_screen_density", 1.0))); }

int AdNetwork::PixelsToDp(int pixels) const { return int(float(pixels) / density()); }

bool AdNetwork::IsValidBlockId(const std::string& blockId) {
  static const std::regex pattern("R-M-[0-9]+-[0-9]");
  return std::regex_match(blockId, pattern);
}

std::shared_ptr<BannerAd> AdNetwork::CreateBanner(const std::string& blockId, AdSize size, AdPosition position) {
  auto b = std::make_shared<BannerAd>(*this, blockId, size, position);
  banners_.push_back(b);
  return b;
}

std::shared_ptr<InterstitialAd> AdNetwork::CreateInterstitial(const std::string& blockId) {
  return std::make_shared<InterstitialAd>(*this, blockId);
}

std::shared_ptr<RewardedAd> AdNetwork::CreateRewarded(const std::string& blockId) {
  return std::make_shared<RewardedAd>(*this, blockId);
}

// The frame stamp makes even a zero delay wait for a later frame. The ad must be owned by a
// shared_ptr, or its weak pointer is empty and the event is dropped.
void AdNetwork::Queue(Ad& ad, double delay, std::function<void(Ad&)> fire) {
  queue_.push_back({ad.weak_from_this(), engine_.time().unscaledTime + delay, engine_.time().frameCount,
                    std::move(fire)});
}

void AdNetwork::RequestLoad(Ad& ad) {
  if (ad.state() == Ad::State::Destroyed || ad.state() == Ad::State::Showing) return;
  ad.SetState(Ad::State::Loading);
  std::string failure;
  // The outcome is drawn now and only reported later. bernoulli_distribution requires a
  // probability from 0 to 1, hence the clamp.
  std::bernoulli_distribution fill(std::clamp(Setting("ad_fill_rate", 1.0), 0.0, 1.0));
  if (!IsValidBlockId(ad.blockId())) failure = "Invalid block id \"" + ad.blockId() + "\"";
  else if (!fill(random_)) failure = "Ad request completed, but no ad is available (no fill)";
  Queue(ad, std::max(0.0, Setting("ad_latency_seconds", 0.5)), [failure](Ad& a) {
    if (a.state() != Ad::State::Loading) return;  // shown or reloaded meanwhile
    a.SetState(failure.empty() ? Ad::State::Loaded : Ad::State::Failed);
    if (!failure.empty()) {
      if (a.events.onFailedToLoad) a.events.onFailedToLoad(failure);
    } else if (a.events.onLoaded) {
      a.events.onLoaded();
    }
  });
}

namespace {
std::string ImpressionData(const Ad& ad, bool consent) {
  return std::string("{\"block_id\":\"") + ad.blockId() + "\",\"format\":\"" + ad.kindName() +
         "\",\"personalized\":" + (consent ? "true" : "false") + "}";
}

void FailToShow(Ad& a, const std::string& message) {
  if (a.events.onFailedToShow) a.events.onFailedToShow(message);
}
}  // namespace

// A banner that is not loaded is ignored silently, while a full-screen ad reports why it could not
// show. A failed attempt turns a Loaded ad Spent, so it needs another load; one still Loading
// keeps its state and can finish.
void AdNetwork::RequestShow(Ad& ad) {
  if (ad.state() == Ad::State::Destroyed) return;
  if (!ad.fullScreen()) {
    if (!ad.IsLoaded()) return;
    ad.SetState(Ad::State::Showing);
    Queue(ad, 0, [consent = consent_](Ad& a) {
      if (a.events.onImpression) a.events.onImpression(ImpressionData(a, consent));
    });
    return;
  }
  std::string failure;
  if (!showing_.expired()) failure = "Another ad is on the screen";
  else if (!ad.IsLoaded()) failure = "The ad is not loaded";
  else if (engine_.settings().GetBool("ad_fail_show", false)) failure = "The ad could not be shown";
  if (!failure.empty()) {
    if (ad.IsLoaded()) ad.SetState(Ad::State::Spent);
    Queue(ad, 0, [failure](Ad& a) { FailToShow(a, failure); });
    return;
  }
  ad.SetState(Ad::State::Showing);
  // Reserved before the ad is on screen, so a second full-screen Show() in the same frame already
  // fails.
  showing_ = ad.weak_from_this();
  shownFor_ = 0;
  rewardGiven_ = false;
  Queue(ad, 0, [this](Ad& a) { BeginShow(a); });
}

// In the frame after Show(): the ad covers the screen, the game pauses.
void AdNetwork::BeginShow(Ad& ad) {
  if (showing_.lock().get() != &ad) return;
  onScreen_ = true;
  engine_.SetWorldHeld(true);
  engine_.NotifyApplicationPause(true);
  std::weak_ptr<Ad> alive = ad.weak_from_this();
  if (ad.events.onShown) ad.events.onShown();
  if (alive.expired() || ad.state() != Ad::State::Showing) return;  // a listener destroyed it
  if (ad.events.onImpression) ad.events.onImpression(ImpressionData(ad, consent_));
}

// Only BeginShow sets onScreen_, so a show ended before it releases no hold. showing_ is cleared
// before the resume notification, so a Show() made from there is not refused because of this ad.
void AdNetwork::EndShow(bool notify) {
  auto ad = showing_.lock();
  showing_.reset();
  bool wasOnScreen = onScreen_;
  onScreen_ = false;
  if (wasOnScreen) {
    engine_.SetWorldHeld(false);
    engine_.NotifyApplicationPause(false);
  }
  if (!ad) return;
  if (ad->state() == Ad::State::Showing) ad->SetState(Ad::State::Spent);
  if (notify)
    Queue(*ad, 0, [](Ad& a) {
      if (a.events.onDismissed) a.events.onDismissed();
    });
}

// The cast holds because RequestShow stores only full-screen ads in showing_. The raw pointer does
// not keep the ad alive.
FullScreenAd* AdNetwork::showing() const {
  return onScreen_ ? static_cast<FullScreenAd*>(showing_.lock().get()) : nullptr;
}

bool AdNetwork::closeAvailable() const {
  FullScreenAd* ad = showing();
  return ad && shownFor_ >= ad->closeDelay(Setting("ad_close_delay_seconds", 3));
}

// With 5 seconds configured and 3.2 shown, a rewarded ad has 1.8 left; an interstitial's
// rewardAfter of 0 clamps to 0.
double AdNetwork::rewardSecondsLeft() const {
  FullScreenAd* ad = showing();
  return ad ? std::max(0.0, ad->rewardAfter(Setting("ad_reward_seconds", 5)) - shownFor_) : 0;
}

void AdNetwork::Close() {
  if (closeAvailable()) EndShow(true);
}

void AdNetwork::ClickThrough(Ad& ad) {
  Queue(ad, 0, [](Ad& a) {
    if (a.events.onClicked) a.events.onClicked();
    // onClicked may have destroyed the ad, which ends its events.
    if (a.state() != Ad::State::Destroyed && a.events.onLeftApplication) a.events.onLeftApplication();
  });
  // The stand-in has no browser to visit: the player is back at once.
  Queue(ad, 0.1, [](Ad& a) {
    if (a.events.onReturnedToApplication) a.events.onReturnedToApplication();
  });
}

void AdNetwork::ClickShowing() {
  if (FullScreenAd* ad = showing()) ClickThrough(*ad);
}

std::vector<BannerAd*> AdNetwork::visibleBanners() const {
  std::vector<BannerAd*> out;
  for (auto& w : banners_)
    if (auto b = w.lock(); b && b->state() == Ad::State::Showing) out.push_back(static_cast<BannerAd*>(b.get()));
  return out;
}

// At density 1 on a 1280 by 720 screen, a 320 by 50 banner spans x 480 to 800, with y 0 to 50 at
// the bottom or 670 to 720 at the top.
AdRect AdNetwork::BannerRect(const BannerAd& banner) const {
  vec2 screen = engine_.screenSize();
  float w = std::min(screen.x, float(banner.size().widthDp) * density());
  float h = std::min(screen.y, float(banner.size().heightDp) * density());
  float x = (screen.x - w) * 0.5f;
  float y = banner.position() == AdPosition::BottomCenter ? 0.0f : screen.y - h;
  return {{x, y}, {x + w, y + h}};
}

AdRect AdNetwork::CloseButtonRect() const {
  vec2 screen = engine_.screenSize();
  float side = std::max(48.0f, std::min(screen.x, screen.y) * 0.1f);
  float margin = side * 0.25f;
  return {{screen.x - margin - side, screen.y - margin - side}, {screen.x - margin, screen.y - margin}};
}

bool AdNetwork::ClickBannerAt(vec2 p) {
  for (BannerAd* b : visibleBanners())
    if (BannerRect(*b).Contains(p)) {
      ClickThrough(*b);
      return true;
    }
  return false;
}

void AdNetwork::Destroyed(Ad& ad) {
  if (showing_.lock().get() == &ad) EndShow(false);
}

void AdNetwork::Pump(double unscaledDt) {
  if (FullScreenAd* ad = showing()) {
    shownFor_ += unscaledDt;
    double rewardAt = ad->rewardAfter(Setting("ad_reward_seconds", 5));
    if (rewardAt > 0 && !rewardGiven_ && shownFor_ >= rewardAt) {
      rewardGiven_ = true;
      // Queued ahead of a dismissal by the auto close below, so onRewarded runs before
      // onDismissed. A Spent ad still gets it, a Destroyed one does not.
      Queue(*ad, 0, [](Ad& a) {
        if (a.events.onRewarded) a.events.onRewarded(AdReward{});
      });
    }
    double autoClose = Setting("ad_auto_close_seconds", 0);
    if (autoClose > 0 && shownFor_ >= autoClose) EndShow(true);
  }
  DeliverDue();
}

void AdNetwork::DeliverDue() {
  const double now = engine_.time().unscaledTime;
  const long long frame = engine_.time().frameCount;
  std::vector<Queued> due;
  // Entries to keep go in front. The stable partition leaves due events in queuing order, and 1e-9
  // absorbs rounding in the time sum.
  auto split = std::stable_partition(queue_.begin(), queue_.end(),
                                     [&](const Queued& q) { return !(q.frame < frame && q.due <= now + 1e-9); });
  std::move(split, queue_.end(), std::back_inserter(due));
  queue_.erase(split, queue_.end());
  // Handlers may queue more (a reload after a reward); those wait for a later frame.
  for (auto& q : due) {
    // The locked pointer keeps the ad alive while its handler runs, even if the handler drops the
    // last other reference.
    auto ad = q.ad.lock();
    if (ad && ad->state() != Ad::State::Destroyed) q.fire(*ad);
  }
  banners_.erase(std::remove_if(banners_.begin(), banners_.end(), [](auto& w) { return w.expired(); }),
                 banners_.end());
}

}  // namespace bh
