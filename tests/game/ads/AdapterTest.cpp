/*
 * Checks what the adapter asks of the simulated ad network and how it reacts to the events that
 * come back: consent, banner placement, loading, showing, replacing and releasing ads. Tests
 * create a manager with chosen flags, let it become ready, then act through the manager and read
 * the result from the network, the adapter or the log. Log capture starts before the manager is
 * created, because the loading lines are written while it gets ready.
 */
#include "AdsTestSupport.h"
#include "platform/core/Log.h"

namespace bh::test {
namespace {

using AdapterTest = AdsTest;

TEST_F(AdapterTest, OnlyAnAgreementCountsAsConsent) {
  const std::pair<int32_t, bool> cases[] = {{0, true}, {1, false}, {-1, false}};
  for (auto [answer, consent] : cases) {
    SCOPED_TRACE(answer);
    Policy::_Policy = answer;
    // Starts from the opposite value, so a match afterwards proves that the adapter set it.
    // Without this a value left by the previous case could pass.
    network().SetUserConsent(!consent);
    ADSNolli* m = ReadyManager({.inter = true});
    EXPECT_EQ(network().userConsent(), consent);
    EXPECT_TRUE(m->_GetStateInterstitial());  // ads are requested either way
    engine->Destroy(m->gameObject());
    Frames(1);
  }
}

TEST_F(AdapterTest, BannerAtTheBottomOnceLoaded) {
  LogCapture log;
  ADSNolli* m = ReadyManager({.banner = true});
  auto banners = network().visibleBanners();
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0]->position(), AdPosition::BottomCenter);
  EXPECT_EQ(banners[0]->size().heightDp, 50);
  EXPECT_EQ(banners[0]->size().widthDp, adapter(m)->GetScreenWidthDp());
  EXPECT_EQ(banners[0]->blockId(), engine->settings().GetString("ad_unit_banner"));
  EXPECT_TRUE(log.Contains("HandleAdLoaded event received"));
  m->_Destroybanner();
  EXPECT_TRUE(network().visibleBanners().empty());
}

TEST_F(AdapterTest, BannerThatFailsIsNeverShownNorAskedAgain) {
  engine->settings().Set("ad_fill_rate", 0.0);
  LogCapture log;
  ADSNolli* m = ReadyManager({.banner = true});
  // Two more seconds leave room for a retry, and the count of exactly one failure line shows there
  // was none.
  Seconds(2);
  EXPECT_TRUE(network().visibleBanners().empty());
  EXPECT_EQ(log.Count("HandleAdFailedToLoad event received with message: "), 1);
  EXPECT_EQ(adapter(m)->banner->state(), Ad::State::Failed);
}

TEST_F(AdapterTest, ScreenWidthInDensityIndependentPixels) {
  engine->settings().Set("ad_screen_density", 2.0);
  ADSNolli* m = ReadyManager({});
  // Pixels divided by density: at density 2 a screen 1280 pixels wide gives 640.
  EXPECT_EQ(adapter(m)->GetScreenWidthDp(), static_cast<int>(engine->screenSize().x) / 2);
}

TEST_F(AdapterTest, InterstitialWithAndWithoutMoreInterstitials) {
  for (bool more : {false, true}) {
    SCOPED_TRACE(more);
    ADSNolli* m = ReadyManager({.inter = true, .more = more});
    ASSERT_TRUE(m->_GetStateInterstitial());
    m->_ShowInter();
    ASSERT_TRUE(FramesUntilFrame([&] { return network().showing() != nullptr; }));
    ClosePlayingAd();
    // Long enough for the one-second overlay to be gone, so any "Load" counted below belongs to
    // the second request.
    Seconds(1.5);
    EXPECT_EQ(m->_GetStateInterstitial(), more);
    EXPECT_EQ(adapter(m)->retiredCount(), 0u);  // the shown one is released once dismissed
    m->_ShowInter();
    Frames(1);
    // The overlay follows readiness: with no replacement ad loaded, the second request shows
    // nothing.
    EXPECT_EQ(CountActive("Load"), more ? 1 : 0);
    engine->Destroy(m->gameObject());
    Seconds(1);
  }
}

TEST_F(AdapterTest, ANewInterstitialDoesNotCutTheShownOneShort) {
  ADSNolli* m = ReadyManager({.inter = true, .more = true});
  m->_ShowInter();
  ASSERT_TRUE(FramesUntilFrame([&] { return network().showing() != nullptr; }));
  Frames(5);
  EXPECT_NE(network().showing(), nullptr);
  // The ad on screen is set aside while its replacement takes over, and is let go only after it
  // closes.
  EXPECT_EQ(adapter(m)->retiredCount(), 1u);
  ClosePlayingAd();
  Frames(2);
  EXPECT_EQ(adapter(m)->retiredCount(), 0u);
}

TEST_F(AdapterTest, EventLines) {
  LogCapture log;
  ADSNolli* m = ReadyManager({.inter = true, .reward = true});
  EXPECT_TRUE(log.Contains("HandleInterstitialLoaded event received"));
  EXPECT_TRUE(log.Contains("HandleRewardedAdLoaded event received"));
  m->_ShowInter();
  ASSERT_TRUE(FramesUntilFrame([&] { return network().showing() != nullptr; }));
  Frames(1);
  EXPECT_TRUE(log.Contains("HandleImpression event received with data: {"));
  network().ClickShowing();
  // Leaving the application and coming back both follow from the click, within this time.
  Seconds(0.2);
  EXPECT_TRUE(log.Contains("HandleAdClicked event received"));
  EXPECT_TRUE(log.Contains("HandleLeftApplication event received"));
  EXPECT_TRUE(log.Contains("HandleReturnedToApplication event received"));
  ClosePlayingAd();
  Frames(2);
  EXPECT_TRUE(log.Contains("HandleInterstitialDismissed event received"));
  // Lets the interstitial's overlay run out before the rewarded video is requested.
  Seconds(1.5);
  WatchRewardedVideo(m);
  Frames(2);
  EXPECT_TRUE(log.Contains("HandleRewardedAdDismissed event received"));
}

}  // namespace
}  // namespace bh::test
