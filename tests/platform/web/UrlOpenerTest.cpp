/*
 * Tests which addresses are handed to the browser and that engines do not share a way of opening
 * them. A backend set by the test stands in for the browser: it records or counts calls, and its
 * return value becomes the result of opening. A refused address must not reach it and must leave a
 * log message.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "EngineFixture.h"
#include "platform/web/UrlOpener.h"
#include "platform/web/WebSystem.h"

namespace bh {
namespace {

TEST(UrlOpener, OnlyWebAddressesReachTheBrowser) {
  std::vector<std::string> opened;
  UrlOpener urls;
  urls.SetBackend([&](const std::string& u) {
    opened.push_back(u);
    return true;
  });
  struct Case {
    std::string url;
    bool opens;
  };
  // The scheme matches in any letter case, but a missing host, a space, a line break or a leading
  // blank is refused even with a web scheme.
  const Case cases[] = {
      {"https://bluehunt.example.com/privacy", true},
      {"http://video.example.com/@bluehunt", true},
      {"HTTPS://store.example.com/details?id=com.bluehunt.game", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"https://", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--flag", false},
      {"", false},
      {"ftp://example.com/", false},
      {" https://example.com/", false},
  };
  for (const auto& c : cases) {
    // A new capture for each case, so a refusal logged for one address cannot satisfy the check
    // for the next.
    LogCapture log;
    opened.clear();
    EXPECT_EQ(urls.Open(c.url), c.opens) << c.url;
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
    EXPECT_EQ(log.Contains("only http and https"), !c.opens) << c.url;
  }
}

// Each engine has its own browser: a stand-in set on one engine's web system
// is not used by another.
TEST(UrlOpener, BelongsToOneEngine) {
  auto a = test::MakeEngine("urls_a");
  int openedByA = 0;
  a->GetSystem<WebSystem>()->urls().SetBackend([&](const std::string&) { return ++openedByA, true; });
  EXPECT_TRUE(OpenUrl(*a, "https://example.com/"));
  a.reset();
  auto b = test::MakeEngine("urls_b");
  b->GetSystem<WebSystem>()->urls().SetBackend([](const std::string&) { return false; });
  EXPECT_FALSE(OpenUrl(*b, "https://example.com/"));
  EXPECT_EQ(openedByA, 1);
}

}  // namespace
}  // namespace bh
