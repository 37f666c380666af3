/*
 * Drives the ad manager through its connection probe, its ad requests, its overlays and its
 * removal, and judges it by active objects, the simulated network and the log. Settings and
 * connection state are put in place before a manager is created, then frames are stepped and the
 * result is checked. _StateInternet is shared by all managers, so an earlier manager in the same
 * test changes how a later one starts. Timing checks come in pairs, one just before and one just
 * after the limit, counted in steps of 1/60 s.
 */
#include "AdsTestSupport.h"
#include "ads/ADSadmob.h"
#include "ads/DestroyAD.h"
#include "state/OverlayCanvas.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace bh::test {
namespace {

using AdManagerTest = AdsTest;

TEST_F(AdManagerTest, OfflineDoesNothingAtAll) {
  Offline();
  // Every ad kind is switched on, so nothing appearing below is due to the missing connection and
  // not to a flag.
  ADSNolli* m = ProbedManager({.banner = true, .inter = true, .reward = true, .cheater = true});
  EXPECT_FALSE(ADSNolli::_StateInternet);
  EXPECT_FALSE(m->_ClassAD);
  EXPECT_EQ(m->gameObject()->GetComponent<GiftNolli>(), nullptr);
  EXPECT_FALSE(m->_GetStateInterstitial());
  m->_ShowInter();
  m->_ShowReward();
  m->_Destroybanner();
  m->_CreateLoadingAD();
  m->_CreateCheatingCanvas();
  // Half a second of frames gives delayed work time to show up before the counts are taken.
  Frames(30);
  EXPECT_EQ(CountActive("Load"), 0);
  EXPECT_EQ(CountActive("RewardNO"), 0);
  EXPECT_EQ(network().showing(), nullptr);
  EXPECT_TRUE(network().visibleBanners().empty());
}

TEST_F(AdManagerTest, ProbeOutcomes) {
  struct Case {
    const char* what;
    // A function and not a string, so that each address is worked out when its case runs. The free
    // port is then picked just before the probe uses it.
    std::function<std::string()> url;
    bool online;
  };
  const Case cases[] = {
      {"page served", [] { return server->Url("/index.html"); }, true},
      {"error status", [] { return server->Url("/missing.html"); }, false},
      {"refused", [] { return "http://127.0.0.1:" + std::to_string(FreePort()) + "/"; }, false},
      {"no address", [] { return std::string(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The first case succeeds and leaves this true, and a later manager would then skip its probe
    // and pass on the old result.
    ADSNolli::_StateInternet = false;
    engine->settings().Set("probe_address", c.url());
    ADSNolli* m = ProbedManager({});
    EXPECT_EQ(ADSNolli::_StateInternet, c.online);
    EXPECT_EQ(static_cast<bool>(m->_ClassAD), c.online);
    engine->Destroy(m->gameObject());
    Frames(1);
  }
}

TEST_F(AdManagerTest, OnlineOnceMeansLaterManagersSkipTheProbe) {
  ProbedManager({});
  ASSERT_TRUE(ADSNolli::_StateInternet);
  Offline();  // would fail if it were asked again
  ADSNolli* second = Manager({});
  Frames(1);
  // With the connection already known, no request may be waiting after the first frame.
  EXPECT_EQ(engine->GetSystem<WebSystem>()->pending(), 0u);
  EXPECT_TRUE(second->_ClassAD);
  // The first manager has not been destroyed, so this also shows that the newest one takes over
  // the instance.
  EXPECT_EQ(ADSNolli::instance.Get(), second);
}

// Success is remembered for later managers but failure is not. The connection comes back only
// after the first manager is gone, so the second can succeed only by asking again.
TEST_F(AdManagerTest, FailedProbeIsRetriedByTheNextManager) {
  Offline();
  ADSNolli* first = ProbedManager({});
  EXPECT_FALSE(ADSNolli::_StateInternet);
  engine->Destroy(first->gameObject());
  Online();
  ADSNolli* second = ProbedManager({});
  EXPECT_TRUE(ADSNolli::_StateInternet);
  EXPECT_TRUE(second->_ClassAD);
}

TEST_F(AdManagerTest, ManagerGoneBeforeTheProbeAnswersIsLeftAlone) {
  ADSNolli* m = Manager({});
  Frames(1);
  engine->Destroy(m->gameObject());
  Frames(1);
  // Waiting for the queue to empty makes sure the answer arrives while its manager no longer
  // exists. The two frames after it give a late callback the chance to do harm.
  EXPECT_TRUE(FramesUntil([&] { return engine->GetSystem<WebSystem>()->pending() == 0; }));
  Frames(2);
  EXPECT_FALSE(ADSNolli::instance);
}

TEST_F(AdManagerTest, RewardNotReadyNoticeForThreeSeconds) {
  engine->settings().Set("ad_fill_rate", 0.0);
  ADSNolli* m = ReadyManager({.reward = true});
  m->_ShowReward();
  Frames(1);
  GameObject* notice = engine->Find("RewardNO");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->GetComponentInChildren<Text>()->text, "Reward not ready!");
  EXPECT_EQ(notice->GetComponentInChildren<Text>()->fontSize, 30);
  EXPECT_EQ(notice->GetComponent<Canvas>()->sortingOrder, OverlayCanvas::kSortingOrder);
  EXPECT_EQ(CountActive("Load"), 0);
  // With the frame already run this is about 2.92 s, inside the three seconds. The next 0.2 s
  // brings it to about 3.12 s, past them.
  Seconds(2.9);
  EXPECT_EQ(CountActive("RewardNO"), 1);
  Seconds(0.2);
  EXPECT_EQ(CountActive("RewardNO"), 0);
  EXPECT_EQ(StaticS::_Money, 0);
}

TEST_F(AdManagerTest, InertAdapterNeverHasAnAd) {
  ADSNolli* m = ReadyManager({.banner = true, .inter = true, .reward = true, .admob = true});
  ASSERT_NE(m->gameObject()->GetComponent<ADSadmob>(), nullptr);
  // The helper yields the other adapter type, so null here means the inert one was added in its
  // place and not beside it.
  EXPECT_EQ(adapter(m), nullptr);
  EXPECT_FALSE(m->_GetStateInterstitial());
  m->_ShowInter();
  Frames(1);
  EXPECT_EQ(CountActive("Load"), 0);
  // A missing interstitial passes silently, while a missing reward raises the notice.
  m->_ShowReward();
  Frames(1);
  EXPECT_EQ(CountActive("RewardNO"), 1);
  EXPECT_TRUE(network().visibleBanners().empty());
}

TEST_F(AdManagerTest, AdapterGetsTheManagersFlags) {
  // One flag is off among others that are on, so an adapter that ignored the flags or switched
  // everything on would fail.
  ADSNolli* m = ReadyManager({.banner = true, .inter = false, .reward = true, .more = true});
  ClassAD* ad = m->_ClassAD.Get();
  ASSERT_NE(ad, nullptr);
  EXPECT_TRUE(ad->showBanner);
  EXPECT_FALSE(ad->showInterstitial);
  EXPECT_TRUE(ad->showReward);
  EXPECT_TRUE(ad->moreInterstitials);
  EXPECT_NE(GiftNolli::instance.Get(), nullptr);
}

TEST_F(AdManagerTest, LoadingOverlayLiftsAfterFourSecondsWhenTheAdFailsToShow) {
  engine->settings().Set("ad_fail_show", true);
  ADSNolli* m = ReadyManager({.inter = true});
  // The ad loads normally and fails only when shown, so the overlay goes up before the failure is
  // known.
  ASSERT_TRUE(m->_GetStateInterstitial());
  LogCapture log;
  m->_ShowInter();
  m->_ShowInter();  // a second request raises no second overlay
  Frames(1);
  EXPECT_EQ(CountActive("Load"), 1);
  EXPECT_EQ(OverlayCanvas::kSortingOrder, engine->Find("Load")->GetComponent<Canvas>()->sortingOrder);
  Seconds(1);
  EXPECT_TRUE(log.Contains("HandleInterstitialFailedToShow event received with message: "));
  // One frame, 1 s and 2.8 s make about 3.82 s, so the failure itself has not lifted the overlay.
  // Another 0.3 s passes the four-second limit.
  Seconds(2.8);
  EXPECT_EQ(CountActive("Load"), 1);
  Seconds(0.3);
  EXPECT_EQ(CountActive("Load"), 0);
}

TEST_F(AdManagerTest, LoadingOverlayLiftsASecondAfterTheAdWasShown) {
  ADSNolli* m = ReadyManager({.inter = true});
  m->_ShowInter();
  Frames(1);
  ASSERT_NE(engine->Find("Load"), nullptr);
  EXPECT_EQ(engine->Find("Load")->GetComponentInChildren<Text>()->text, "Load...");
  ASSERT_TRUE(FramesUntilFrame([&] { return network().showing() != nullptr; }));
  EXPECT_TRUE(ADSNolli::_LoadingDestroy);
  ClosePlayingAd();
  // About 0.35 s passed before the show; the overlay stays until a second in all.
  Seconds(0.5);
  // About 0.35 + 0.5 = 0.85 s have passed, short of the second. The next 0.3 s gives about 1.15 s.
  EXPECT_EQ(CountActive("Load"), 1);
  Seconds(0.3);
  EXPECT_EQ(CountActive("Load"), 0);
  EXPECT_FALSE(ADSNolli::_LoadingDestroy);
}

TEST_F(AdManagerTest, WaitScreen) {
  struct Case {
    const char* what;
    bool interReady;
    double staysFor, goneBy;
  };
  const Case cases[] = {
      {"interstitial ready: a second", true, 0.9, 1.1},
      {"none ready: ten seconds", false, 9.9, 10.1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine->settings().Set("ad_fill_rate", c.interReady ? 1.0 : 0.0);
    ReadyManager({});  // the first scene brings the run online
    Manager({.inter = true, .cheater = true});
    Frames(1);
    ASSERT_EQ(CountActive("Load"), 1);
    EXPECT_EQ(engine->Find("Load")->GetComponentInChildren<Text>()->text, "Wait...");
    // The frame run above counts towards the time, so it is taken off: for 0.9 s that is 1 + 53 =
    // 54 frames. The following 0.2 s adds 12, which makes 66 frames or 1.1 s.
    Seconds(c.staysFor - 1.0 / 60);
    EXPECT_EQ(CountActive("Load"), 1);
    Seconds(c.goneBy - c.staysFor);
    EXPECT_EQ(CountActive("Load"), 0);
    // Each case makes two managers, and both must go before the next one starts.
    for (ADSNolli* m : engine->FindObjectsOfType<ADSNolli>()) engine->Destroy(m->gameObject());
    Frames(1);
  }
}

// Same flags as in the test above, but with no earlier manager to bring the run online, which is
// what keeps the screen away.
TEST_F(AdManagerTest, WaitScreenNeverInTheFirstSceneOfARun) {
  Manager({.inter = true, .cheater = true});
  Frames(1);
  EXPECT_EQ(CountActive("Load"), 0);
}

TEST_F(AdManagerTest, NoManagerInTheSceneMeansNothingHappens) {
  ADSNolli* m = ReadyManager({.inter = true, .reward = true});
  engine->Destroy(m->gameObject());
  Frames(1);
  // The static requests have to cope with there being no instance.
  ADSNolli::RequestInter();
  ADSNolli::RequestReward();
  Frames(30);
  EXPECT_EQ(CountActive("Load"), 0);
  EXPECT_EQ(CountActive("RewardNO"), 0);
  EXPECT_EQ(network().showing(), nullptr);
}

TEST_F(AdManagerTest, SceneEndReleasesEveryAd) {
  ADSNolli* m = ReadyManager({.banner = true, .inter = true, .reward = true});
  ADSyandex* a = adapter(m);
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(network().visibleBanners().size(), 1u);
  // Keeps hold of the ads themselves, as the adapter goes with its scene and cannot be asked for
  // them afterwards.
  auto inter = a->interstitial;
  auto reward = a->rewardedAd;
  ASSERT_TRUE(inter && reward);
  ASSERT_TRUE(engine->LoadSceneNow("Empty"));
  EXPECT_TRUE(network().visibleBanners().empty());
  EXPECT_EQ(inter->state(), Ad::State::Destroyed);
  EXPECT_EQ(reward->state(), Ad::State::Destroyed);
  EXPECT_FALSE(ADSNolli::instance);
}

TEST_F(AdManagerTest, PauseNotificationIsRecorded) {
  ADSNolli* m = Manager({});
  Frames(1);
  engine->NotifyApplicationPause(true);
  EXPECT_TRUE(m->_AppPause);
  engine->NotifyApplicationPause(false);
  EXPECT_FALSE(m->_AppPause);
}

}  // namespace
}  // namespace bh::test
