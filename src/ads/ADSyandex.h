#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ads/ClassAD.h"

namespace bh {
class Ad;
class AdNetwork;
class BannerAd;
class InterstitialAd;
class RewardedAd;
struct AdEvents;
}  // namespace bh

// The adapter over the platform's ad network: a bottom banner, one
// interstitial and one rewarded video, loaded when it starts.
class ADSyandex : public ClassAD {
 public:
  std::shared_ptr<bh::BannerAd> banner;
  std::shared_ptr<bh::InterstitialAd> interstitial;
  std::shared_ptr<bh::RewardedAd> rewardedAd;

  void Start() override;
  void OnDestroy() override;

  void _ShowInterstitial() override;
  bool _GetStateInterstitial() override;
  void _ShowRewardAD() override;
  bool _GetStateRewardAD() override;
  void _OnDestroyADS() override;
  void _DestroybannerAD() override;

  void RequestBanner();
  void RequestInterstitial();
  void RequestRewardedAd();
  int GetScreenWidthDp();

  // Spent ads still on the screen, destroyed once they are dismissed.
  std::size_t retiredCount() const { return retired_.size(); }

 private:
  bh::AdNetwork* network() const;
  template <class T> void Retire(std::shared_ptr<T>& ad);
  // The one request sequence: retire the old ad, make, subscribe, load.
  template <class T, class Make>
  void Request(std::shared_ptr<T>& slot, Make make, void (ADSyandex::*subscribe)(bh::AdEvents&));
  void DestroyRetired();
  void SubscribeNavigation(bh::AdEvents& events);
  void SubscribeBanner(bh::AdEvents& events);
  void SubscribeInterstitial(bh::AdEvents& events);
  void SubscribeRewarded(bh::AdEvents& events);
  std::vector<std::shared_ptr<bh::Ad>> retired_;
};
