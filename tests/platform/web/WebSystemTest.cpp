/*
 * Sends real HTTP requests to loopback addresses and checks how results come back to the game
 * loop. Get returns an id before the answer is there; the callback runs in a later frame, on the
 * thread that steps the engine, so a test has to keep running frames until it arrives. Failures
 * arrive through the same callback as an outcome with an error text.
 */
#include <fcntl.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "LocalServers.h"
#include "platform/web/WebSystem.h"

namespace bh {
namespace {

class WebSystemTest : public test::EngineTest {
 protected:
  struct Delivery {
    HttpResult result;
    std::thread::id thread;
    long long frame;
  };
  // Sends a GET and runs frames (with real time passing) until it is delivered.
  Delivery GetAndWait(const std::string& url) {
    std::optional<Delivery> got;
    WebSystem* web = engine->GetSystem<WebSystem>();
    long long sentIn = engine->time().frameCount;
    web->Get(url, [&](const HttpResult& r) { got = Delivery{r, std::this_thread::get_id(), engine->time().frameCount}; });
    // 2000 frames with 5 ms sleeps allow at least ten seconds. Without the sleep the frames could
    // run out before the network answers.
    for (int i = 0; i < 2000 && !got; ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(got) << url;
    if (!got) return {};
    EXPECT_EQ(got->thread, std::this_thread::get_id());
    // The result must come in a later frame, not from inside Get.
    EXPECT_GT(got->frame, sentIn);
    return *got;
  }
};

TEST_F(WebSystemTest, GetAgainstLocalServer) {
  auto root = test::FreshDir("web_root");
  std::ofstream(root / "probe.txt") << "hello from the probe";
  test::PythonHttpServer server(root);
  ASSERT_TRUE(server.running());
  struct Case {
    std::string url;
    HttpOutcome outcome;
    long status;
  };
  // An HTTP error keeps its status, here 404; a refused connection or an address without a host
  // reports 0.
  const Case cases[] = {
      {server.Url("/probe.txt"), HttpOutcome::Success, 200},
      {server.Url("/missing.txt"), HttpOutcome::ProtocolError, 404},
      {"http://127.0.0.1:" + std::to_string(test::FreePort()) + "/", HttpOutcome::ConnectionError, 0},
      {"http://", HttpOutcome::ConnectionError, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    Delivery d = GetAndWait(c.url);
    EXPECT_EQ(d.result.outcome, c.outcome) << d.result.error;
    EXPECT_EQ(d.result.status, c.status);
  }
  EXPECT_EQ(GetAndWait(server.Url("/probe.txt")).result.body, "hello from the probe");
}

TEST_F(WebSystemTest, ServerThatNeverAnswersTimesOut) {
  test::SilentServer silent;
  // Set before the request is sent, and far below the ten seconds GetAndWait allows.
  engine->settings().Set("http_timeout_seconds", 0.3);
  Delivery d = GetAndWait("http://127.0.0.1:" + std::to_string(silent.port()) + "/");
  EXPECT_EQ(d.result.outcome, HttpOutcome::ConnectionError);
  // Leaving out the first letter matches both Timeout and timeout.
  EXPECT_NE(d.result.error.find("imeout"), std::string::npos) << d.result.error;
}

TEST_F(WebSystemTest, ResultsArriveWhileTheWorldIsHeld) {
  engine->SetWorldHeld(true);
  Delivery d = GetAndWait("http://127.0.0.1:" + std::to_string(test::FreePort()) + "/");
  EXPECT_EQ(d.result.outcome, HttpOutcome::ConnectionError);
}

TEST_F(WebSystemTest, CancelledRequestNeverCallsBack) {
  WebSystem* web = engine->GetSystem<WebSystem>();
  bool called = false;
  long long id = web->Get("http://127.0.0.1:" + std::to_string(test::FreePort()) + "/", [&](const HttpResult&) {
    called = true;
  });
  web->Cancel(id);
  // Callbacks arrive during frames, so frames must run until nothing is pending; checking called
  // right after Cancel would prove little.
  for (int i = 0; i < 400 && web->pending() > 0; ++i) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(web->pending(), 0u);
  EXPECT_FALSE(called);
}

TEST_F(WebSystemTest, EngineShutdownWaitsForRunningRequests) {
  test::SilentServer silent;
  // The silent server keeps the request open until this limit, which bounds how long the shutdown
  // has to wait.
  engine->settings().Set("http_timeout_seconds", 0.2);
  engine->GetSystem<WebSystem>()->Get("http://127.0.0.1:" + std::to_string(silent.port()) + "/", [](const HttpResult&) {});
  engine.reset();  // must join the worker, not crash
  SUCCEED();
}

}  // namespace
}  // namespace bh
