/*
 * Renders a white quad through black fog and reads back one pixel, then sets fog from scene JSON
 * and by a direct call and checks the stored settings. The first test needs a drawn frame; the
 * second reads the settings alone.
 */
#include <nlohmann/json.hpp>

#include "RenderFixture.h"

namespace bh::test {
namespace {

// Brightness falls linearly over the range, (end - depth) / (end - start) held to 0..1: for 8 to
// 12 at depth 10 that is 2 / 4, or 127.5 of 255.
struct FogCase {
  float start, end;
  int expected;  // grey level of a white quad 10 m away in black fog
};

class FogTest : public GlTest, public ::testing::WithParamInterface<FogCase> {};

TEST_P(FogTest, FogDistancesDecideThePixelAtAKnownDepth) {
  Camera* cam = MakeCamera(vec4(0, 0, 0, 1));
  MakeShape("quad", vec3(0, 0, 10), vec4(1), vec3(20));
  render->SetFogColor(vec4(0, 0, 0, 1));
  render->SetFog(GetParam().start, GetParam().end);
  EXPECT_NEAR(Channel(PixelAfterFrame(cam, 32, 32), 0), GetParam().expected, 2);
}

INSTANTIATE_TEST_SUITE_P(Distances, FogTest,
                         ::testing::Values(FogCase{20, 40, 255},  // before the fog starts
                                           FogCase{0, 20, 128},   // half way
                                           FogCase{5, 10, 0},     // at its end
                                           FogCase{0, 5, 0},      // beyond it
                                           FogCase{8, 12, 128}));

TEST_F(GlTest, SceneSettingsSetTheFogAndRunTimeChangesIt) {
  render->OnSceneLoaded(nlohmann::json::parse(R"({"fog": {"start": 3, "end": 9, "color": "#ff0000"}})"));
  EXPECT_TRUE(render->settings().fog);
  EXPECT_FLOAT_EQ(render->settings().fogStart, 3);
  EXPECT_FLOAT_EQ(render->settings().fogEnd, 9);
  EXPECT_FLOAT_EQ(render->settings().fogColor.r, 1);
  render->SetFog(1, 10);
  // (10 - 5.5) / (10 - 1) is 0.5.
  EXPECT_FLOAT_EQ(render->settings().FogFactor(5.5f), 0.5f);
  // A scene without a fog key switches off the fog still set from before.
  render->OnSceneLoaded(nlohmann::json::object());
  EXPECT_FALSE(render->settings().fog);
}

}  // namespace
}  // namespace bh::test
