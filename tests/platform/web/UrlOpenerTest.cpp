#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/web/UrlOpener.h"

namespace bh {
namespace {

TEST(UrlOpener, OnlyWebAddressesReachTheBrowser) {
  std::vector<std::string> opened;
  UrlOpener::SetBackend([&](const std::string& u) {
    opened.push_back(u);
    return true;
  });
  struct Case {
    std::string url;
    bool opens;
  };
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
    LogCapture log;
    opened.clear();
    EXPECT_EQ(UrlOpener::Open(c.url), c.opens) << c.url;
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
    EXPECT_EQ(log.Contains("only http and https"), !c.opens) << c.url;
  }
  UrlOpener::SetBackend(nullptr);
}

}  // namespace
}  // namespace bh
