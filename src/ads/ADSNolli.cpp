/*
 * Runs the ads of a scene: it probes for a connection, creates one network adapter, and puts a
 * cover on the screen before asking that adapter to show an ad. The connection result is static,
 * so once a probe has succeeded later managers go straight to Initialization. Show requests pass
 * through ready(), raise the overlay and reach the adapter after a short coroutine delay. The
 * adapter answers through the static _LoadingDestroy, which lets the overlay lift, and through
 * _GetReward, which hands the payment to GiftNolli.
 */
#include "ads/ADSNolli.h"
#include "platform/core/SharedState.h"

#include "ads/ADSadmob.h"
#include "ads/ADSyandex.h"
#include "ads/DestroyAD.h"
#include "ads/DestroyADsimple.h"
#include "ads/DestroyLoadingInter.h"
#include "ads/GiftNolli.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "state/OverlayCanvas.h"
#include "platform/ui/Text.h"
#include "platform/web/WebSystem.h"

BH_SHARED_STATE(ADSNolli) {
  r.Field(ADSNolli::instance)
      .Field(ADSNolli::_StateInternet)
      .Field(ADSNolli::_LoadingDestroy)
      .Field(ADSNolli::RewardNumber)
      .Field(ADSNolli::RewardDesc);
}

BH_COMPONENT(ADSNolli) {
  r.Field("showBanner", &ADSNolli::showBanner)
      .Field("showInterstitial", &ADSNolli::showInterstitial)
      .Field("showReward", &ADSNolli::showReward)
      .Field("moreInterstitials", &ADSNolli::moreInterstitials)
      .Field("cheaterLoading", &ADSNolli::cheaterLoading)
      .Field("testAdmob", &ADSNolli::testAdmob);
}

namespace {
// Seconds between raising the cover and showing the ad, so that the cover is on the screen first.
constexpr double kShowDelay = 0.3;
constexpr int kOverlayFontSize = 30;

// The ad overlays are the shared black cover with a larger line.
bh::GameObject* BuildOverlay(const std::string& name, const std::string& text) {
  bh::GameObject* overlay = OverlayCanvas::Create(name, text);
  if (!overlay) return nullptr;
  // The label is searched for with inactive children included; an overlay without one keeps its
  // default look.
  if (auto* label = overlay->GetComponentInChildren<bh::Text>(true)) label->fontSize = kOverlayFontSize;
  return overlay;
}
}  // namespace

void ADSNolli::RequestInter() {
  if (ADSNolli* ads = instance.Get()) ads->_ShowInter();
}

void ADSNolli::RequestReward() {
  if (ADSNolli* ads = instance.Get()) ads->_ShowReward();
}

void ADSNolli::Start() {
  // The latest manager to start takes over as the target of the static requests.
  instance = this;
  if (_StateInternet) Initialization();
  else CheckInternet(engine().settings().GetString("probe_address"));
  // Shows a wait screen only if the connection is already known to be good, so a scene still
  // waiting for its probe goes without one.
  if (cheaterLoading) _CreateCheatingCanvas();
}

void ADSNolli::CheckInternet(const std::string& uri) {
  bh::WebSystem* web = engine().GetSystem<bh::WebSystem>();
  if (!web) {
    bh::Log::Error("ADSNolli: no web service, ads stay off");
    return;
  }
  // The reply can arrive after this manager is gone, so the callback holds a Ref and checks it
  // instead of capturing this.
  bh::Ref<ADSNolli> self = this;
  probe_ = web->Get(uri, [self](const bh::HttpResult& result) {
    ADSNolli* ads = self.Get();
    if (!ads) return;
    // Zero means no probe is pending, which keeps OnDestroy from cancelling a finished request.
    ads->probe_ = 0;
    if (!result.ok()) return;  // offline: the next scene's manager asks again
    _StateInternet = true;
    ads->Initialization();
  });
}

void ADSNolli::Initialization() {
  // Keeps a second call from adding another adapter and another GiftNolli.
  if (_ClassAD) return;
  AddComponent<GiftNolli>();
  ClassAD* adapter = testAdmob ? static_cast<ClassAD*>(AddComponent<ADSadmob>())
                               : static_cast<ClassAD*>(AddComponent<ADSyandex>());
  // The adapter's Start decides from these flags what to request, so they must be set before it
  // runs.
  adapter->showBanner = showBanner;
  adapter->showInterstitial = showInterstitial;
  adapter->showReward = showReward;
  adapter->moreInterstitials = moreInterstitials;
  _ClassAD = adapter;
}

bool ADSNolli::ready() const { return _StateInternet && _ClassAD; }

void ADSNolli::_ShowInter() {
  // A missing interstitial is skipped silently, while _ShowReward tells the player, who asked for
  // the video.
  if (!ready() || !_ClassAD->_GetStateInterstitial()) return;
  _CreateLoadingAD();
  StartCoroutine(ShowInterLater());
}

bh::Coroutine ADSNolli::ShowInterLater() {
  co_await bh::Wait(kShowDelay);
  // The adapter is looked up again because it may have been destroyed during the wait.
  if (ClassAD* ad = _ClassAD.Get()) ad->_ShowInterstitial();
}

void ADSNolli::_ShowReward() {
  if (!ready()) return;
  if (!_ClassAD->_GetStateRewardAD()) {
    _RewardDontReady();
    return;
  }
  _CreateLoadingAD();
  StartCoroutine(ShowRewardLater());
}

bh::Coroutine ADSNolli::ShowRewardLater() {
  co_await bh::Wait(kShowDelay);
  if (ClassAD* ad = _ClassAD.Get()) ad->_ShowRewardAD();
}

bool ADSNolli::_GetStateInterstitial() { return ready() && _ClassAD->_GetStateInterstitial(); }

void ADSNolli::_Destroybanner() {
  if (ready()) _ClassAD->_DestroybannerAD();
}

void ADSNolli::_GetReward() {
  // Lets DestroyAD lift the loading cover even if no other ad event has asked for it.
  _LoadingDestroy = true;
  StartCoroutine(_ShowMessageReward());
}

// A reward granted while the ad still covers the game is paid once it is back.
bh::Coroutine ADSNolli::_ShowMessageReward() {
  while (_AppPause) co_await bh::NextFrame();
  // The reward number is read only now, inside GiftNolli, not at the moment the network granted
  // it.
  if (GiftNolli* gift = GiftNolli::instance.Get()) gift->_GetReward();
}

void ADSNolli::_CreateLoadingAD() {
  // While one loading cover is alive a second is not stacked on top of it.
  if (_Loading || !ready()) return;
  // Clears what an earlier ad may have left set; otherwise DestroyAD would lift the new cover
  // after its first second, whether or not the ad had appeared.
  _LoadingDestroy = false;
  bh::GameObject* overlay = BuildOverlay("Load", "Load...");
  if (!overlay) return;
  overlay->AddComponent<DestroyAD>();
  _Loading = overlay;
}

void ADSNolli::_RewardDontReady() {
  if (bh::GameObject* overlay = BuildOverlay("RewardNO", "Reward not ready!")) overlay->AddComponent<DestroyADsimple>();
}

void ADSNolli::_CreateCheatingCanvas() {
  if (!_StateInternet) return;
  if (bh::GameObject* overlay = BuildOverlay("Load", "Wait...")) overlay->AddComponent<DestroyLoadingInter>();
}

void ADSNolli::OnApplicationPause(bool paused) { _AppPause = paused; }

void ADSNolli::OnDestroy() {
  // Cancels a probe still under way, as its result is of no use to a manager that is going away.
  if (probe_) {
    if (bh::WebSystem* web = engine().GetSystem<bh::WebSystem>()) web->Cancel(probe_);
    probe_ = 0;
  }
  if (ready()) _ClassAD->_OnDestroyADS();
}
