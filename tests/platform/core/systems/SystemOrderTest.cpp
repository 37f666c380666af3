// Every engine service linked in, installed in SystemOrder: the order each frame step calls them.
#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace bh::test {
namespace {

TEST(SystemOrder, ServicesAreInstalledInTheFrameOrder) {
  auto engine = MakeEngine("system_order");
  std::vector<std::string> expect = {"UiSystem",  "PhysicsSystem",  "NavSystem",   "animation",
                                     "render",    "UiRenderSystem", "AudioSystem", "AdsSystem",
                                     "WebSystem", "screenshot"};
  EXPECT_EQ(engine->systemNames(), expect);
}

}  // namespace
}  // namespace bh::test
