#pragma once
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/ads/BannerAd.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedAd.h"

namespace bh {

class Engine;

// In-process stand-in for an ad network's SDK. Nothing leaves the machine:
// fill rate, latency and show failures come from the settings
// ("ad_fill_rate", "ad_latency_seconds", "ad_fail_show", "ad_close_delay_seconds",
// "ad_reward_seconds", "ad_auto_close_seconds", "ad_screen_density").
// Every event is queued and delivered by Pump() on the main thread in a later frame.
class AdNetwork {
 public:
  explicit AdNetwork(Engine& engine);

  void SetUserConsent(bool consent) { consent_ = consent; }
  bool userConsent() const { return consent_; }
  int PixelsToDp(int pixels) const;
  float density() const;

  std::shared_ptr<BannerAd> CreateBanner(const std::string& blockId, AdSize size, AdPosition position);
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& blockId);
  std::shared_ptr<RewardedAd> CreateRewarded(const std::string& blockId);
  // "R-M-" digits "-" one digit.
  static bool IsValidBlockId(const std::string& blockId);

  // Called by Ad.
  void RequestLoad(Ad& ad);
  void RequestShow(Ad& ad);
  void Destroyed(Ad& ad);

  // The full-screen ad on screen, if any, and what its screen shows.
  FullScreenAd* showing() const;
  bool closeAvailable() const;
  double secondsShown() const { return shownFor_; }
  double rewardSecondsLeft() const;
  bool rewardEarned() const { return rewardGiven_; }
  // Banners loaded and shown, for drawing.
  std::vector<BannerAd*> visibleBanners() const;
  // Banner rectangle in screen pixels (origin bottom left).
  AdRect BannerRect(const BannerAd& banner) const;
  // Where the close button of a full-screen ad sits.
  AdRect CloseButtonRect() const;

  // Player actions on the ad screen (taps and input scripts end up here).
  void Close();             // the close button; ignored until it is available
  void ClickShowing();      // a tap on the ad itself
  bool ClickBannerAt(vec2 screenPoint);

  // Frame work: starts pending shows, advances the showing ad, delivers due events.
  void Pump(double unscaledDt);
  std::size_t queuedEvents() const { return queue_.size(); }

 private:
  struct Queued {
    std::weak_ptr<Ad> ad;
    double due;
    long long frame;
    std::function<void(Ad&)> fire;
  };
  void Queue(Ad& ad, double delay, std::function<void(Ad&)> fire);
  void BeginShow(Ad& ad);
  void EndShow(bool notify);
  void ClickThrough(Ad& ad);
  void DeliverDue();
  double Setting(const char* key, double def) const;

  Engine& engine_;
  std::mt19937 random_{1};  // its own, so ads never change the game's random draws
  bool consent_ = false;
  std::vector<Queued> queue_;
  std::vector<std::weak_ptr<Ad>> banners_;
  std::weak_ptr<Ad> showing_;
  double shownFor_ = 0;
  bool rewardGiven_ = false;
  bool onScreen_ = false;
};

}  // namespace bh
