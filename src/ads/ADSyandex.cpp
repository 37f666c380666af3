/*
 * Requests, shows and destroys the ads of the platform's network on behalf of ADSNolli. Every
 * request runs through the Request template, which clears the slot, creates the ad, attaches its
 * event handlers and starts loading; the show methods act only on an ad that has finished loading.
 * Events come back through the handlers, which set ADSNolli::_LoadingDestroy, pass a granted
 * reward to the current manager and ask for the next ad. A full-screen ad replaced while still
 * showing moves to retired_ and is destroyed on a later dismissal.
 */
#include "ads/ADSyandex.h"

#include "ads/ADSNolli.h"
#include "platform/ads/AdsSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "state/Personal.h"
#include "state/PolicyConsent.h"

BH_COMPONENT(ADSyandex) { r.Inherit<ClassAD>(); }

namespace {
void Info(const std::string& line) { bh::Log::Info(line); }
}  // namespace

// Gives null when the engine has no AdsSystem, so callers have to check the result.
bh::AdNetwork* ADSyandex::network() const {
  auto* ads = engine().GetSystem<bh::AdsSystem>();
  return ads ? &ads->network() : nullptr;
}

void ADSyandex::Start() {
  bh::AdNetwork* net = network();
  if (!net) {
    bh::Log::Error("ADSyandex: no ad network in this build");
    return;
  }
  // The requests below take their ad ids from Personal, so its setup has to come first.
  Personal::_Setup(engine().settings());
  // Only policy value 0 is passed on as consent, and it is passed on before any ad is requested.
  net->SetUserConsent(PolicyConsent::_Policy == 0);
  if (showBanner) RequestBanner();
  if (showInterstitial) RequestInterstitial();
  if (showReward) RequestRewardedAd();
}

void ADSyandex::OnDestroy() { _OnDestroyADS(); }

int ADSyandex::GetScreenWidthDp() {
  bh::AdNetwork* net = network();
  int pixels = static_cast<int>(engine().screenSize().x);
  // Without a network there is no conversion, and the width is returned in plain pixels.
  return net ? net->PixelsToDp(pixels) : pixels;
}

// A full-screen ad still on the screen is kept until it is dismissed:
// destroying it would take it off the screen under the player.
template <class T> void ADSyandex::Retire(std::shared_ptr<T>& ad) {
  // Leaves the slot empty in every case, with the old ad either destroyed or kept alive by
  // retired_.
  if (!ad) return;
  if (ad->fullScreen() && ad->state() == bh::Ad::State::Showing) retired_.push_back(ad);
  else ad->Destroy();
  ad.reset();
}

void ADSyandex::DestroyRetired() {
  for (auto& ad : retired_) ad->Destroy();
  retired_.clear();
}

// Handlers are attached before Load, so an event raised during loading is not missed. T is the ad
// type of the slot, and make creates the new ad from the network.
template <class T, class Make>
void ADSyandex::Request(std::shared_ptr<T>& slot, Make make, void (ADSyandex::*subscribe)(bh::AdEvents&)) {
  bh::AdNetwork* net = network();
  if (!net) return;
  Retire(slot);
  slot = make(*net);
  (this->*subscribe)(slot->events);
  slot->Load(bh::AdRequest::Default());
}

void ADSyandex::RequestBanner() {
  Request(
      banner,
      [this](bh::AdNetwork& net) {
        // The banner is as wide as the screen in density-independent units and is given a height
        // of 50.
        bh::AdSize size = bh::AdSize::Flexible(GetScreenWidthDp(), 50);
        return net.CreateBanner(Personal::_BannerYandex, size, bh::AdPosition::BottomCenter);
      },
      &ADSyandex::SubscribeBanner);
}

void ADSyandex::RequestInterstitial() {
  Request(
      interstitial, [](bh::AdNetwork& net) { return net.CreateInterstitial(Personal::_InterYandex); },
      &ADSyandex::SubscribeInterstitial);
}

void ADSyandex::RequestRewardedAd() {
  Request(
      rewardedAd, [](bh::AdNetwork& net) { return net.CreateRewarded(Personal::_RewadYandex); },
      &ADSyandex::SubscribeRewarded);
}

void ADSyandex::SubscribeNavigation(bh::AdEvents& e) {
  e.onReturnedToApplication = [] { Info("HandleReturnedToApplication event received"); };
  e.onLeftApplication = [] { Info("HandleLeftApplication event received"); };
  e.onClicked = [] { Info("HandleAdClicked event received"); };
}

void ADSyandex::SubscribeBanner(bh::AdEvents& e) {
  SubscribeNavigation(e);
  // The handlers live in the ad and may run after this adapter is gone, so they hold a Ref and
  // check it before use.
  bh::Ref<ADSyandex> self = this;
  e.onLoaded = [self] {
    Info("HandleAdLoaded event received");
    // A banner goes up as soon as it has loaded, unlike the full-screen ads, which wait for a show
    // call.
    if (ADSyandex* a = self.Get(); a && a->banner) a->banner->Show();
  };
  e.onFailedToLoad = [](const std::string& m) { Info("HandleAdFailedToLoad event received with message: " + m); };
  e.onImpression = [](const std::string& d) { Info("HandleImpression event received with data: " + d); };
}

void ADSyandex::SubscribeInterstitial(bh::AdEvents& e) {
  SubscribeNavigation(e);
  bh::Ref<ADSyandex> self = this;
  e.onLoaded = [] { Info("HandleInterstitialLoaded event received"); };
  e.onFailedToLoad = [](const std::string& m) {
    Info("HandleInterstitialFailedToLoad event received with message: " + m);
  };
  e.onShown = [self] {
    // Set before the adapter is checked, so the loading cover can lift even if the adapter no
    // longer exists.
    ADSNolli::_LoadingDestroy = true;
    // The next interstitial is requested while this one may still cover the screen; Retire then
    // moves the current one to retired_ instead of destroying it.
    if (ADSyandex* a = self.Get(); a && a->moreInterstitials) a->RequestInterstitial();
  };
  e.onDismissed = [self] {
    Info("HandleInterstitialDismissed event received");
    // The ad has left the screen, so ads replaced while they were showing can now be destroyed.
    if (ADSyandex* a = self.Get()) a->DestroyRetired();
  };
  e.onImpression = [](const std::string& d) { Info("HandleImpression event received with data: " + d); };
  e.onFailedToShow = [](const std::string& m) {
    Info("HandleInterstitialFailedToShow event received with message: " + m);
  };
}

void ADSyandex::SubscribeRewarded(bh::AdEvents& e) {
  SubscribeNavigation(e);
  bh::Ref<ADSyandex> self = this;
  e.onLoaded = [] { Info("HandleRewardedAdLoaded event received"); };
  e.onFailedToLoad = [](const std::string& m) {
    Info("HandleRewardedAdFailedToLoad event received with message: " + m);
  };
  e.onShown = [] {};
  e.onDismissed = [self] {
    Info("HandleRewardedAdDismissed event received");
    if (ADSyandex* a = self.Get()) a->DestroyRetired();
  };
  // For a rewarded video it is the impression, not onShown, that releases the loading cover.
  e.onImpression = [](const std::string&) { ADSNolli::_LoadingDestroy = true; };
  e.onRewarded = [self](const bh::AdReward&) {
    // The reward goes to whichever manager is current, which need not be the one that started the
    // video.
    if (ADSNolli* ads = ADSNolli::instance.Get()) ads->_GetReward();
    // Loads the next video right after the grant. If the watched one is still on the screen,
    // Retire keeps it until it is dismissed.
    if (ADSyandex* a = self.Get()) a->RequestRewardedAd();
  };
  e.onFailedToShow = [](const std::string& m) {
    Info("HandleRewardedAdFailedToShow event received with message: " + m);
  };
}

void ADSyandex::_ShowInterstitial() {
  // Does nothing if the ad is missing or not loaded, as it may have changed since the manager
  // checked it before its delay.
  if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

bool ADSyandex::_GetStateInterstitial() { return interstitial && interstitial->IsLoaded(); }

void ADSyandex::_ShowRewardAD() {
  if (rewardedAd && rewardedAd->IsLoaded()) rewardedAd->Show();
}

bool ADSyandex::_GetStateRewardAD() { return rewardedAd && rewardedAd->IsLoaded(); }

// Runs both from the manager's OnDestroy and from this component's own. Emptying the slots and the
// retired list makes the second call find nothing to do. Unlike Retire, it also destroys ads that
// are still showing.
void ADSyandex::_OnDestroyADS() {
  if (banner) banner->Destroy();
  if (interstitial) interstitial->Destroy();
  if (rewardedAd) rewardedAd->Destroy();
  banner.reset();
  interstitial.reset();
  rewardedAd.reset();
  DestroyRetired();
}

void ADSyandex::_DestroybannerAD() {
  if (banner) banner->Destroy();
  banner.reset();
}
