/*
 * Turns the network's current state into a fresh Screen on each Sync and passes it to the widgets,
 * so no stale field survives from the previous frame.
 */
#include "platform/ads/AdOverlay.h"

#include <cmath>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdWidgets.h"
#include "platform/core/Engine.h"

namespace bh {

AdOverlay::AdOverlay(Engine& engine, AdNetwork& network)
    : engine_(engine), network_(network), widgets_(std::make_unique<AdWidgets>(engine)) {}

AdOverlay::~AdOverlay() = default;

// Needs a full-screen ad on screen, which Sync checks first. Rounding up makes 2.1 seconds left
// read "Close in 3", so the count never shows 0 while time remains.
std::string AdOverlay::Countdown() const {
  FullScreenAd* ad = network_.showing();
  double rewardAt = ad->rewardAfter(engine_.settings().GetNumber("ad_reward_seconds", 5));
  if (rewardAt > 0)
    return network_.rewardEarned() ? "Reward earned"
                                   : "Reward in " + std::to_string(int(std::ceil(network_.rewardSecondsLeft())));
  if (network_.closeAvailable()) return "";
  double delay = ad->closeDelay(engine_.settings().GetNumber("ad_close_delay_seconds", 3));
  return "Close in " + std::to_string(int(std::ceil(delay - network_.secondsShown())));
}

void AdOverlay::Sync() {
  Screen s;
  for (BannerAd* b : network_.visibleBanners()) s.banners.push_back(network_.BannerRect(*b));
  if (FullScreenAd* ad = network_.showing()) {
    s.fullScreen = true;
    // Passing 1 instead of the setting tests the kind of ad, even when the configured reward time
    // is 0.
    s.headline = ad->rewardAfter(1) > 0 ? "Rewarded video" : "Advertisement";
    s.countdown = Countdown();
    s.closeVisible = network_.closeAvailable();
    s.closeRect = network_.CloseButtonRect();
  }
  screen_ = std::move(s);
  widgets_->Apply(screen_);
}

}  // namespace bh
