#pragma once
// Ad tests: a headless engine with the in-process ad network made quick, and a
// loopback web server standing in for the connectivity probe's page.
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "EngineFixture.h"
#include <fcntl.h>  // LocalServers.h needs O_WRONLY
#include <nlohmann/json.hpp>

#include "../../platform/web/LocalServers.h"
#include "ads/ADSNolli.h"
#include "ads/ADSyandex.h"
#include "ads/GiftNolli.h"
#include "platform/ads/AdsSystem.h"
#include "platform/web/WebSystem.h"
#include "flow/Policy.h"
#include "state/StaticS.h"
#include "text/TranslateTex.h"

namespace bh::test {

class AdsTest : public EngineTest {
 protected:
  static inline std::unique_ptr<PythonHttpServer> server;

  static void SetUpTestSuite() {
    // The expected texts are the English ones, whatever the machine's language.
    StaticS::_Language = "English";
    TranslateTex::InitializationRun();
    auto root = FreshDir("ads_probe_page");
    std::ofstream(root / "index.html") << "<html>online</html>";
    server = std::make_unique<PythonHttpServer>(root);
  }
  static void TearDownTestSuite() { server.reset(); }

  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(server && server->running());
    auto& s = engine->settings();
    s.Set("ad_latency_seconds", 0.05);
    s.Set("ad_close_delay_seconds", 0.2);
    s.Set("ad_reward_seconds", 0.5);
    s.Set("ad_fill_rate", 1.0);
    s.Set("ad_fail_show", false);
    s.Set("http_timeout_seconds", 3);
    Online();
  }

  void Online() { engine->settings().Set("probe_address", server->Url("/index.html")); }
  void Offline() { engine->settings().Set("probe_address", "http://127.0.0.1:" + std::to_string(FreePort()) + "/"); }

  struct Flags {
    bool banner = false, inter = false, reward = false, more = false, cheater = false, admob = false;
  };
  ADSNolli* Manager(Flags f) {
    GameObject* g = engine->CreateGameObject("ADS");
    auto* m = g->AddComponent<ADSNolli>();
    m->showBanner = f.banner;
    m->showInterstitial = f.inter;
    m->showReward = f.reward;
    m->moreInterstitials = f.more;
    m->cheaterLoading = f.cheater;
    m->testAdmob = f.admob;
    return m;
  }
  // A manager whose probe has been answered (the probe runs on a worker thread).
  ADSNolli* ProbedManager(Flags f) {
    ADSNolli* m = Manager(f);
    Frames(1);
    EXPECT_TRUE(FramesUntil([&] { return engine->GetSystem<WebSystem>()->pending() == 0; }));
    Frames(1);
    return m;
  }
  // A manager online with its ads loaded.
  ADSNolli* ReadyManager(Flags f) {
    ADSNolli* m = ProbedManager(f);
    EXPECT_TRUE(ADSNolli::_StateInternet);
    Seconds(0.2);
    return m;
  }

  // Frames while real time passes too, for results of worker threads.
  bool FramesUntil(const std::function<bool()>& done, int maxFrames = 1500) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  bool FramesUntilFrame(const std::function<bool()>& done, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames && !done(); ++i) Frames(1);
    return done();
  }

  AdNetwork& network() { return *&engine->GetSystem<AdsSystem>()->network(); }
  ADSyandex* adapter(ADSNolli* m) { return m->gameObject()->GetComponent<ADSyandex>(); }
  int CountActive(const std::string& name) {
    int n = 0;
    for (auto& o : engine->objects())
      if (o->name() == name && o->activeInHierarchy() && !o->IsDestroying()) ++n;
    return n;
  }
  // The ad on screen is closed by the player once its close button shows.
  void ClosePlayingAd() {
    ASSERT_TRUE(FramesUntilFrame([&] { return network().closeAvailable(); }));
    network().Close();
  }
  // Asks for a rewarded video and watches it to the end, then closes it.
  void WatchRewardedVideo(ADSNolli* m) {
    m->_ShowReward();
    ASSERT_TRUE(FramesUntilFrame([&] { return network().showing() != nullptr; }));
    ASSERT_TRUE(FramesUntilFrame([&] { return network().rewardEarned(); }));
    Frames(2);  // the reward event is delivered
    ClosePlayingAd();
  }
};

}  // namespace bh::test
