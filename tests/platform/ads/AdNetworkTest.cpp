/*
 * Runs the ad network inside a stepped engine and checks the order of its events, when the game
 * world is held and which widgets are on the screen. The fixture fixes latency, fill, close delay
 * and reward time through settings, so the waits in the tests are known sums of seconds. Loaded()
 * subscribes an ad through Record() and loads it, while Call() notes the frame of a request so
 * that the recorders can reject an event raised inside it. PauseProbe plays the part of the game:
 * its update count and pause list show whether the world ran.
 */
#include <thread>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdsSystem.h"
#include "platform/core/InputScript.h"

namespace bh {
namespace {

// Records pauses and counts world updates.
class PauseProbe : public Component {
 public:
  // Updates stop while the world is held, so an unchanged count proves that the world stood still.
  void Update() override { ++updates; }
  void OnApplicationPause(bool p) override { pauses.push_back(p); }
  int updates = 0;
  // Keeps each notification in order, so a doubled pause or a missing resume shows up in a plain
  // comparison.
  std::vector<bool> pauses;
};

class AdNetworkTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // By default a load answers after 0.1 s and is always filled. A test that needs something else
    // overwrites the setting before the call it affects.
    engine->settings().Set("ad_latency_seconds", 0.1);
    engine->settings().Set("ad_fill_rate", 1.0);
    engine->settings().Set("ad_fail_show", false);
    // An interstitial can be closed after 3 s and a rewarded video pays after 5 s; an auto-close
    // time of 0 leaves an ad up until the test closes it.
    engine->settings().Set("ad_close_delay_seconds", 3);
    engine->settings().Set("ad_reward_seconds", 5);
    engine->settings().Set("ad_auto_close_seconds", 0);
    net = &engine->GetSystem<AdsSystem>()->network();
    probe = engine->CreateGameObject("Probe")->AddComponent<PauseProbe>();
  }
  // Subscribes to every event; each records its name, thread and frame.
  void Record(Ad& ad) {
    // Each handler holds its own copy of this lambda, and all of them write to the fixture through
    // `this`. Two ads recorded in one test therefore share one event list, in order of arrival.
    auto add = [this](std::string what) {
      EXPECT_EQ(std::this_thread::get_id(), mainThread);
      // The comparison is strict: for a call made in frame 10, an event in frame 10 fails and one
      // in frame 11 passes. Callers can thus rely on Load and Show never calling back before they
      // return.
      EXPECT_GT(engine->time().frameCount, lastCallFrame) << what << " came in the frame of the call";
      events.push_back(std::move(what));
    };
    ad.events.onLoaded = [add] { add("loaded"); };
    // The message is appended to the event name, so a test can compare the name and the reason in
    // one string.
    ad.events.onFailedToLoad = [add](const std::string& m) { add("failedToLoad: " + m); };
    ad.events.onReturnedToApplication = [add] { add("returned"); };
    ad.events.onLeftApplication = [add] { add("left"); };
    ad.events.onClicked = [add] { add("clicked"); };
    // Keeps the impression data as well as the name; the consent test searches it.
    ad.events.onImpression = [this, add](const std::string& d) { impression = d; add("impression"); };
    ad.events.onShown = [add] { add("shown"); };
    ad.events.onDismissed = [add] { add("dismissed"); };
    ad.events.onFailedToShow = [add](const std::string& m) { add("failedToShow: " + m); };
    ad.events.onRewarded = [add](const AdReward&) { add("rewarded"); };
  }
  // Marks the frame in which the test calls into the network.
  template <class F> void Call(F&& f) {
    lastCallFrame = engine->time().frameCount;
    f();
  }
  // Returns the ad ready to show, with "loaded" already in the event list. The 0.2 s wait covers
  // only the default 0.1 s latency, so a longer latency needs its own wait. The check is an EXPECT
  // because ASSERT macros cannot be used in a function that returns a value.
  template <class T> std::shared_ptr<T> Loaded(std::shared_ptr<T> ad) {
    Record(*ad);
    Call([&] { ad->Load(AdRequest::Default()); });
    Seconds(0.2);
    EXPECT_TRUE(ad->IsLoaded());
    return ad;
  }
  using Events = std::vector<std::string>;

  AdNetwork* net = nullptr;
  PauseProbe* probe = nullptr;
  // Taken while the fixture is constructed, on the thread that runs the test and steps the engine.
  std::thread::id mainThread = std::this_thread::get_id();
  long long lastCallFrame = 0;
  Events events;
  std::string impression;
};

TEST_F(AdNetworkTest, InterstitialLoadShowDismiss) {
  auto ad = Loaded(net->CreateInterstitial("R-M-2461187-2"));
  Call([&] { ad->Show(); });
  EXPECT_FALSE(engine->worldHeld());  // the ad comes up in the next frame
  Frames(1);
  EXPECT_TRUE(engine->worldHeld());
  EXPECT_EQ(probe->pauses, std::vector<bool>{true});
  EXPECT_EQ(net->showing(), ad.get());

  // An early close is dropped, not remembered: the world is still held a second later, and the
  // list at the end holds a single "dismissed".
  Call([&] { net->Close(); });  // no close button yet
  Seconds(1);
  EXPECT_TRUE(engine->worldHeld());
  Seconds(2.1);
  EXPECT_TRUE(net->closeAvailable());
  Call([&] { net->Close(); });
  // Close() releases the world at once, within the calling frame. Only the dismissed event waits
  // for a later frame, which is why two frames pass before the events are compared.
  EXPECT_FALSE(engine->worldHeld());
  EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
  Frames(2);
  EXPECT_EQ(events, (Events{"loaded", "shown", "impression", "dismissed"}));
  EXPECT_FALSE(ad->IsLoaded());  // spent: shown once
}

TEST_F(AdNetworkTest, WorldDoesNotAdvanceWhileAnAdShows) {
  auto ad = Loaded(net->CreateInterstitial("R-M-1-2"));
  Call([&] { ad->Show(); });
  Frames(1);
  int updates = probe->updates;
  double gameTime = engine->time().time;
  // Game time stands still here while the ad's own countdown runs on: 2 + 1.1 = 3.1 s of held
  // frames are enough to pass the 3 s close delay.
  Seconds(2);
  EXPECT_EQ(probe->updates, updates);
  EXPECT_EQ(engine->time().time, gameTime);
  Seconds(1.1);
  Call([&] { net->Close(); });
  Frames(1);
  EXPECT_GT(probe->updates, updates);
}

TEST_F(AdNetworkTest, RewardedWatchedToTheEndPaysThenDismisses) {
  auto ad = Loaded(net->CreateRewarded("R-M-2461187-3"));
  Call([&] { ad->Show(); });
  Seconds(5.1);
  EXPECT_TRUE(net->rewardEarned());
  Call([&] { net->Close(); });
  Frames(2);
  // The reward has to reach the game before the dismissal, so that a handler of dismissed already
  // knows whether it was earned.
  EXPECT_EQ(events, (Events{"loaded", "shown", "impression", "rewarded", "dismissed"}));
}

TEST_F(AdNetworkTest, RewardedClosedEarlyGrantsNothing) {
  auto ad = Loaded(net->CreateRewarded("R-M-2461187-3"));
  Call([&] { ad->Show(); });
  Seconds(2);
  EXPECT_TRUE(net->closeAvailable());  // a rewarded video may be closed at any time
  Call([&] { net->Close(); });
  // Together with the first 2 s this passes the 5 s reward mark, so a reward timer that went on
  // running after the close would show up as an extra event.
  Seconds(6);
  EXPECT_EQ(events, (Events{"loaded", "shown", "impression", "dismissed"}));
  EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(AdNetworkTest, FailedLoads) {
  struct Case {
    std::string blockId;
    double fillRate;
    std::string message;
  };
  // The first id is well formed and fails only for want of fill. The other two fail on their form
  // even though the fill rate is 1.
  const Case cases[] = {{"R-M-2461187-2", 0.0, "no fill"}, {"banner-7", 1.0, "Invalid block id"},
                        {"R-M-12-34", 1.0, "Invalid block id"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.blockId);
    // Emptied for each case, so that the size check below counts the events of this ad alone.
    events.clear();
    engine->settings().Set("ad_fill_rate", c.fillRate);
    auto ad = net->CreateInterstitial(c.blockId);
    Record(*ad);
    Call([&] { ad->Load(AdRequest::Default()); });
    Seconds(0.2);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("failedToLoad: "), std::string::npos);
    EXPECT_NE(events[0].find(c.message), std::string::npos) << events[0];
    EXPECT_FALSE(ad->IsLoaded());
    // Showing an ad that failed to load must report the failure and leave the world running,
    // without a pause.
    Call([&] { ad->Show(); });
    Frames(2);
    EXPECT_FALSE(engine->worldHeld());
    EXPECT_EQ(events.back(), "failedToShow: The ad is not loaded");
  }
}

TEST_F(AdNetworkTest, LoadArrivesAfterTheLatency) {
  engine->settings().Set("ad_latency_seconds", 1.0);
  auto ad = net->CreateRewarded("R-M-1-3");
  Record(*ad);
  Call([&] { ad->Load(AdRequest::Default()); });
  // 0.9 s and then 1.1 s lie on either side of the 1 s latency set above.
  Seconds(0.9);
  EXPECT_TRUE(events.empty());
  Seconds(0.2);
  EXPECT_EQ(events, Events{"loaded"});
}

TEST_F(AdNetworkTest, FailedShowKeepsTheGameRunning) {
  engine->settings().Set("ad_fail_show", true);
  // ad_fail_show affects showing only, so the load inside Loaded() still succeeds.
  auto ad = Loaded(net->CreateInterstitial("R-M-1-2"));
  Call([&] { ad->Show(); });
  Frames(2);
  EXPECT_FALSE(engine->worldHeld());
  // No pause may be sent at all: a pause followed by a quick resume would also leave the world
  // running, but would disturb the game.
  EXPECT_TRUE(probe->pauses.empty());
  EXPECT_EQ(events, (Events{"loaded", "failedToShow: The ad could not be shown"}));
}

TEST_F(AdNetworkTest, OnlyOneFullScreenAdAtATime) {
  auto first = Loaded(net->CreateInterstitial("R-M-1-2"));
  auto second = net->CreateRewarded("R-M-1-3");
  Record(*second);
  Call([&] { second->Load(AdRequest::Default()); });
  Seconds(0.2);
  events.clear();
  // Both calls fall in the same frame, before either ad is up. The first one takes the screen, and
  // the second is refused, not queued.
  Call([&] {
    first->Show();
    second->Show();
  });
  Frames(2);
  EXPECT_EQ(events, (Events{"shown", "impression", "failedToShow: Another ad is on the screen"}));
}

TEST_F(AdNetworkTest, DestroyedAdsFallSilentAndReleaseTheGame) {
  auto ad = net->CreateInterstitial("R-M-1-2");
  Record(*ad);
  Call([&] { ad->Load(AdRequest::Default()); });
  // Destroyed before the 0.1 s latency is over; the answer that was on its way must not reach the
  // handlers.
  ad->Destroy();
  Seconds(0.5);
  EXPECT_TRUE(events.empty());

  auto shown = Loaded(net->CreateInterstitial("R-M-1-2"));
  Call([&] { shown->Show(); });
  Frames(1);
  ASSERT_TRUE(engine->worldHeld());
  // Destroying the ad on the screen resumes the game immediately, as Close() does, but raises no
  // event for it.
  shown->Destroy();
  EXPECT_FALSE(engine->worldHeld());
  EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
  Frames(2);
  EXPECT_EQ(events.back(), "impression");  // no dismissed for a destroyed ad
  // Drops the test's reference as well; the frames that follow must run without needing the ad.
  shown.reset();
  Frames(2);
}

TEST_F(AdNetworkTest, ClickOnTheAdLeavesAndReturns) {
  auto ad = Loaded(net->CreateInterstitial("R-M-1-2"));
  Call([&] { ad->Show(); });
  Frames(1);
  // Forgets loaded, shown and impression, which have arrived by the first frame of the ad, so that
  // only the effects of the click remain.
  events.clear();
  Call([&] { net->ClickShowing(); });
  Seconds(0.3);
  EXPECT_EQ(events, (Events{"clicked", "left", "returned"}));
}

TEST_F(AdNetworkTest, CloseButtonTappedByAnInputScript) {
  auto ad = Loaded(net->CreateInterstitial("R-M-1-2"));
  Call([&] { ad->Show(); });
  // The script taps AdClose, a widget that appears only once the 3 s close delay has run out.
  Seconds(3.1);
  std::string error;
  auto script = InputScript::Parse("0 tap AdClose\n", error);
  ASSERT_TRUE(script) << error;
  engine->SetInputScript(std::make_unique<InputScript>(std::move(*script)));
  Frames(3);
  EXPECT_FALSE(engine->worldHeld());
  EXPECT_EQ(events.back(), "dismissed");
}

TEST_F(AdNetworkTest, BannerSizePositionAndClicks) {
  // With a density of 2, 1280 pixels are 640 dp wide and the 50 dp height becomes 100 pixels.
  // Hence the rectangle from (0, 0) to (1280, 100), with y counted from the bottom edge.
  engine->settings().Set("ad_screen_density", 2.0);
  EXPECT_EQ(net->PixelsToDp(1280), 640);
  auto banner = net->CreateBanner("R-M-2461187-1", AdSize::Flexible(net->PixelsToDp(1280), 50),
                                  AdPosition::BottomCenter);
  Record(*banner);
  Call([&] { banner->Load(AdRequest::Default()); });
  Seconds(0.2);
  // A loaded banner stays hidden until Show() is called.
  EXPECT_TRUE(net->visibleBanners().empty());
  Call([&] { banner->Show(); });
  Frames(1);
  ASSERT_EQ(net->visibleBanners().size(), 1u);
  AdRect r = net->BannerRect(*banner);
  EXPECT_EQ(r.min, vec2(0, 0));
  EXPECT_EQ(r.max, vec2(1280, 100));
  EXPECT_FALSE(engine->worldHeld());  // banners never hold the game

  auto* ads = engine->GetSystem<AdsSystem>();
  // The first tap lies inside the 100-pixel strip and is taken by the banner. The one at y = 300
  // is above it and has to be left to the game.
  Call([&] {
    EXPECT_TRUE(ads->HandleTap({640, 50}));
    EXPECT_FALSE(ads->HandleTap({640, 300}));
  });
  Seconds(0.3);
  // A banner reports an impression but no "shown", unlike a full-screen ad.
  EXPECT_EQ(events, (Events{"loaded", "impression", "clicked", "left", "returned"}));
  banner->Destroy();
  EXPECT_TRUE(net->visibleBanners().empty());
}

TEST_F(AdNetworkTest, NarrowBannerIsCentred) {
  auto banner = net->CreateBanner("R-M-1-1", AdSize::Flexible(320, 50), AdPosition::BottomCenter);
  banner->Load(AdRequest::Default());
  Seconds(0.2);
  banner->Show();
  AdRect r = net->BannerRect(*banner);
  // Centred on a screen 1280 wide: (1280 - 320) / 2 = 480 on the left and 480 + 320 = 800 on the
  // right.
  EXPECT_EQ(r.min, vec2(480, 0));
  EXPECT_EQ(r.max, vec2(800, 50));
}

TEST_F(AdNetworkTest, ConsentReachesTheImpression) {
  for (bool consent : {true, false}) {
    // Set before the ad is created and loaded, so that both the request and the impression come
    // after the choice.
    net->SetUserConsent(consent);
    auto ad = Loaded(net->CreateInterstitial("R-M-1-2"));
    Call([&] { ad->Show(); });
    Frames(1);
    EXPECT_NE(impression.find(consent ? "\"personalized\":true" : "\"personalized\":false"), std::string::npos);
    // The ad must be closed before the next round, because a second full-screen ad is refused
    // while one is up.
    Seconds(3.1);
    net->Close();
    Frames(1);
  }
}

TEST_F(AdNetworkTest, AutoCloseSettingEndsUnattendedAds) {
  engine->settings().Set("ad_auto_close_seconds", 4);
  auto ad = Loaded(net->CreateInterstitial("R-M-1-2"));
  Call([&] { ad->Show(); });
  // Passes the 4 s limit with no call to Close(), so the dismissal can only come from the setting.
  Seconds(4.2);
  EXPECT_FALSE(engine->worldHeld());
  EXPECT_EQ(events.back(), "dismissed");
}

TEST_F(AdNetworkTest, OverlayShowsCountdownsAndCloseButton) {
  AdOverlay overlay(*engine, *net);
  auto inter = Loaded(net->CreateInterstitial("R-M-1-2"));
  inter->Show();
  Frames(1);
  // The overlay's screen data is refreshed by Sync(), so each check below first syncs after the
  // time or state has changed.
  overlay.Sync();
  EXPECT_TRUE(overlay.screen().fullScreen);
  EXPECT_EQ(overlay.screen().headline, "Advertisement");
  // Seconds are rounded up: one frame into the ad slightly less than 3 s remain, and the text
  // still says 3. In the rewarded case below 5 - 1.05 = 3.95 s reads as 4.
  EXPECT_EQ(overlay.screen().countdown, "Close in 3");
  EXPECT_FALSE(overlay.screen().closeVisible);
  Seconds(3.1);
  overlay.Sync();
  EXPECT_TRUE(overlay.screen().closeVisible);
  EXPECT_EQ(overlay.screen().countdown, "");
  net->Close();

  auto rewarded = Loaded(net->CreateRewarded("R-M-1-3"));
  rewarded->Show();
  Seconds(1.05);
  overlay.Sync();
  EXPECT_EQ(overlay.screen().headline, "Rewarded video");
  EXPECT_EQ(overlay.screen().countdown, "Reward in 4");
  Seconds(4.1);
  overlay.Sync();
  EXPECT_EQ(overlay.screen().countdown, "Reward earned");
  net->Close();
  overlay.Sync();
  EXPECT_FALSE(overlay.screen().fullScreen);
}

TEST(AdNetworkIds, BlockIdForm) {
  EXPECT_TRUE(AdNetwork::IsValidBlockId("R-M-2461187-1"));
  // The bad ids have, in turn, no text, no middle number, no last part, a two-digit last part,
  // lower-case letters, a trailing space and a wrong prefix.
  for (const char* bad : {"", "R-M--1", "R-M-12-", "R-M-12-34", "r-m-1-1", "R-M-1-1 ", "X-M-1-1"})
    EXPECT_FALSE(AdNetwork::IsValidBlockId(bad)) << bad;
}

}  // namespace
}  // namespace bh

namespace bh {
namespace {

// Adds nothing to the fixture; its tests look for the widgets as game objects by name instead of
// asking the network.
class AdWidgetsTest : public AdNetworkTest {};

TEST_F(AdWidgetsTest, FullScreenAdAndBannerAreOnTheFrontCanvas) {
  auto ad = Loaded(net->CreateInterstitial("R-M-1-2"));
  EXPECT_EQ(engine->Find("AdScreen"), nullptr);
  ad->Show();
  Frames(1);
  ASSERT_NE(engine->Find("AdScreen"), nullptr);
  EXPECT_EQ(engine->Find("AdClose"), nullptr);  // not before the countdown ends
  Seconds(3.1);
  EXPECT_NE(engine->Find("AdClose"), nullptr);
  net->Close();
  // The widgets follow the network's state with the next frame, so one frame is needed after each
  // show, close or destroy.
  Frames(1);
  EXPECT_EQ(engine->Find("AdScreen"), nullptr);

  auto banner = Loaded(net->CreateBanner("R-M-1-1", AdSize::Flexible(320, 50), AdPosition::BottomCenter));
  banner->Show();
  Frames(1);
  EXPECT_NE(engine->Find("AdBanner"), nullptr);
  banner->Destroy();
  Frames(1);
  EXPECT_EQ(engine->Find("AdBanner"), nullptr);
}

// Each scene's ad manager destroys its banner and the next scene loads a new one.
TEST_F(AdWidgetsTest, BannerOfTheNextSceneIsDrawnToo) {
  auto first = Loaded(net->CreateBanner("R-M-1-1", AdSize::Flexible(320, 50), AdPosition::BottomCenter));
  first->Show();
  Frames(1);
  ASSERT_NE(engine->Find("AdBanner"), nullptr);
  first->Destroy();
  ASSERT_TRUE(engine->LoadSceneNow("Empty"));
  auto next = Loaded(net->CreateBanner("R-M-1-1", AdSize::Flexible(320, 50), AdPosition::BottomCenter));
  next->Show();
  Frames(1);
  GameObject* strip = engine->Find("AdBanner");
  ASSERT_NE(strip, nullptr);
  // A strip that exists under an inactive parent would not be drawn, so finding the object is not
  // enough.
  EXPECT_TRUE(strip->activeInHierarchy());
}

}  // namespace
}  // namespace bh
