// The look's parts that fail without an error: shadows, point lights, the
// sRGB output, mipmaps, the low quality and culling, read back from a texture.
#include <nlohmann/json.hpp>

#include <epoxy/gl.h>

#include "RenderFixture.h"

#include "platform/render/Primitives.h"
#include "platform/render/RenderQuality.h"

namespace bh::test {
namespace {

class LookTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (!engine) return;
    // Every part on, whatever settings.json's default preset leaves out.
    render->SetQuality(RenderQuality{});
    render->settings().ambient = vec4(0.2f, 0.2f, 0.2f, 1);
  }
  // A lit (not unlit) shape of roughness 1, so no highlight moves the numbers.
  MeshRenderer* MakeLit(const std::string& mesh, vec3 pos, vec4 color, vec3 scale = vec3(1)) {
    MeshRenderer* r = MakeShape(mesh, pos, color, scale);
    r->material()->unlit = false;
    r->material()->roughness = 1;
    return r;
  }
  Light* MakeLight(Light::Type type, vec3 pos, vec3 eulerDeg, float intensity, float range = 10) {
    GameObject* go = engine->CreateGameObject("Light");
    go->transform()->SetPosition(pos);
    go->transform()->SetEulerAngles(eulerDeg);
    auto* l = go->AddComponent<Light>();
    l->type = type;
    l->color = vec4(1);
    l->intensity = intensity;
    l->range = range;
    return l;
  }
  // Red channel where a world point shows in the camera's texture.
  int RedAt(Camera* cam, vec3 world, const std::shared_ptr<Texture>& img) {
    vec3 p = cam->WorldToScreenPoint(world);
    return Channel(img->PixelAt(int(p.x), img->height - 1 - int(p.y)), 0);
  }
  std::shared_ptr<Texture> Frame(Camera* cam) {
    engine->Step(1.0f / 60);
    return cam->targetTexture->ReadPixels();
  }
  // A floor under the sun and a lamp, four shapes on it, the sky above, seen
  // from behind and above (clear colour black).
  Camera* SunLampAndShapes() {
    Camera* cam = MakeCamera(vec4(0, 0, 0, 1), 96);
    cam->transform()->SetPosition(vec3(0, 3, -6));
    cam->transform()->SetEulerAngles(vec3(20, 0, 0));
    render->OnSceneLoaded(nlohmann::json::parse(R"({"ambient": "#333333", "sky": {"top": "#0000ff"}})"));
    MakeLight(Light::Type::Directional, vec3(0), vec3(60, 30, 0), 1);
    MakeLight(Light::Type::Point, vec3(1, 1.5f, 0), vec3(0), 4, 3.5f);
    MakeLit("box", vec3(0, -0.5f, 0), vec4(0.6f, 0.6f, 0.6f, 1), vec3(8, 1, 8));
    for (int i = 0; i < 4; ++i) MakeLit(i % 2 ? "sphere" : "box", vec3(-1.5f + float(i), 0.5f, 0), vec4(1, 0.3f, 0.2f, 1));
    return cam;
  }
  // Looking straight down at a floor; the sun straight down too.
  Camera* FloorScene() {
    Camera* cam = MakeCamera(vec4(0, 0, 0, 1), 128);
    cam->transform()->SetPosition(vec3(0, 5, 0));
    cam->transform()->SetEulerAngles(vec3(90, 0, 0));
    MakeLit("box", vec3(0, -0.1f, 0), vec4(1), vec3(20, 0.2f, 20));
    return cam;
  }
};

// The occluder is above the camera, so it is culled from the view but still
// casts: only the shadow pass sees it.
TEST_F(LookTest, SunShadowDarkensTheFloorUnderAnOccluderOutOfView) {
  Camera* cam = FloorScene();
  MakeLight(Light::Type::Directional, vec3(0, 10, 0), vec3(90, 0, 0), 1);
  MakeLit("box", vec3(1.5f, 7, 0), vec4(1), vec3(2, 0.5f, 6));
  auto img = Frame(cam);
  const int shadowed = RedAt(cam, vec3(1.5f, 0, 0), img), lit = RedAt(cam, vec3(-1.5f, 0, 0), img);
  EXPECT_GT(lit, 200);
  EXPECT_LT(shadowed, lit - 60);
  EXPECT_GT(render->lastStats().shadowDrawCalls, 0);

  render->SetQuality(RenderQuality::Low());
  img = Frame(cam);
  EXPECT_EQ(RedAt(cam, vec3(1.5f, 0, 0), img), RedAt(cam, vec3(-1.5f, 0, 0), img));
  EXPECT_EQ(render->lastStats().shadowDrawCalls, 0);
}

// A scene without "shadows" settings keeps them on; a scene may turn them off.
TEST_F(LookTest, SceneSettingsTurnShadowsOff) {
  Camera* cam = FloorScene();
  MakeLight(Light::Type::Directional, vec3(0, 10, 0), vec3(90, 0, 0), 1);
  MakeLit("box", vec3(1.5f, 7, 0), vec4(1), vec3(2, 0.5f, 6));
  render->OnSceneLoaded(nlohmann::json::parse(R"({"ambient": "#333333", "shadows": {"enabled": false}})"));
  auto img = Frame(cam);
  EXPECT_EQ(RedAt(cam, vec3(1.5f, 0, 0), img), RedAt(cam, vec3(-1.5f, 0, 0), img));
}

TEST_F(LookTest, PointLightFadesWithDistanceAndStopsAtItsRange) {
  Camera* cam = FloorScene();
  render->settings().ambient = vec4(0, 0, 0, 1);
  MakeLight(Light::Type::Point, vec3(0, 1, 0), vec3(0), 3, 2.5f);
  auto img = Frame(cam);
  const int under = RedAt(cam, vec3(0, 0, 0), img), near = RedAt(cam, vec3(1, 0, 0), img),
            beyond = RedAt(cam, vec3(2.6f, 0, 0), img);
  EXPECT_GT(under, near + 20);
  EXPECT_GT(near, 20);
  EXPECT_EQ(beyond, 0);

  render->SetQuality(RenderQuality::Low());
  EXPECT_EQ(RedAt(cam, vec3(0, 0, 0), Frame(cam)), 0);
}

// Straight under the lamp the light falls square on the floor at every height,
// so only the distance changes what the floor gets (the test above also
// changes the angle): less the higher the lamp, nothing beyond its range.
TEST_F(LookTest, PointLightFallsOffWithDistanceAloneAtTheSameAngle) {
  Camera* cam = FloorScene();
  render->settings().ambient = vec4(0, 0, 0, 1);
  Light* lamp = MakeLight(Light::Type::Point, vec3(0), vec3(0), 1.5f, 2.5f);
  const auto under = [&](float height) {
    lamp->transform()->SetPosition(vec3(0, height, 0));
    return RedAt(cam, vec3(0), Frame(cam));
  };
  int higher = 1000;  // nothing to compare the lowest lamp with
  for (float h : {0.5f, 1.0f, 1.5f, 2.0f}) {
    const int lit = under(h);
    EXPECT_LT(lit, higher - 15) << "lamp at " << h;
    EXPECT_GT(lit, 20) << "lamp at " << h;
    higher = lit;
  }
  EXPECT_EQ(under(2.6f), 0);
}

// A level mesh brings its static lamps' light in its vertices: the lamp, marked
// baked, lights only the meshes without it (counted twice otherwise), and the
// quality that turns the baked light off lights the mesh per pixel again.
TEST_F(LookTest, BakedLampLightComesFromTheVerticesOnly) {
  Camera* cam = MakeCamera(vec4(0, 0, 0, 1));
  render->settings().ambient = vec4(0, 0, 0, 1);
  MeshData quad = Primitives::Quad();
  quad.bakedLight.assign(quad.positions.size(), vec3(0.5f, 0, 0));
  MakeLit("quad", vec3(-0.8f, 0, 3), vec4(1), vec3(1.4f))->SetMesh(std::make_shared<const MeshData>(quad));
  MakeLit("quad", vec3(0.8f, 0, 3), vec4(1), vec3(1.4f));
  Light* lamp = MakeLight(Light::Type::Point, vec3(0, 0, 2), vec3(0), 3, 4);
  lamp->color = vec4(0, 1, 0, 1);
  lamp->baked = true;
  auto img = Frame(cam);
  const auto at = [&](float x, int channel) {
    const vec3 p = cam->WorldToScreenPoint(vec3(x, 0, 3));
    return Channel(img->PixelAt(int(p.x), img->height - 1 - int(p.y)), channel);
  };
  EXPECT_GT(at(-0.8f, 0), 120);  // the baked red
  EXPECT_EQ(at(-0.8f, 1), 0);    // not the lamp again
  EXPECT_EQ(at(0.8f, 0), 0);
  EXPECT_GT(at(0.8f, 1), 60);    // the lamp on the mesh without baked light

  RenderQuality q;
  q.bakedLights = false;
  render->SetQuality(q);
  img = Frame(cam);
  EXPECT_EQ(at(-0.8f, 0), 0);
  EXPECT_GT(at(-0.8f, 1), 60);
}

// Lights summed per vertex light a round shape the way per-pixel lights do
// (its vertices are close together), and still stop at the range.
TEST_F(LookTest, VertexLightsLightASphereLikePerPixelLights) {
  Camera* cam = MakeCamera(vec4(0, 0, 0, 1));
  render->settings().ambient = vec4(0, 0, 0, 1);
  MakeLit("sphere", vec3(0, 0, 3), vec4(1), vec3(1.2f));
  MakeLit("sphere", vec3(2.2f, 0, 3), vec4(1), vec3(1.2f));
  MakeLight(Light::Type::Point, vec3(0, 0, 1.5f), vec3(0), 3, 2.5f);
  const auto lit = [&](bool perVertex) {
    RenderQuality q;
    q.vertexLights = perVertex;
    render->SetQuality(q);
    auto img = Frame(cam);
    return std::pair{RedAt(cam, vec3(0, 0, 2.4f), img), RedAt(cam, vec3(2.2f, 0, 2.4f), img)};
  };
  const auto [pixelNear, pixelFar] = lit(false);
  const auto [vertexNear, vertexFar] = lit(true);
  EXPECT_GT(pixelNear, 60);
  EXPECT_NEAR(vertexNear, pixelNear, 25);
  EXPECT_EQ(pixelFar, 0);
  EXPECT_EQ(vertexFar, 0);
}

TEST_F(LookTest, SpotLightLightsOnlyInsideItsCone) {
  Camera* cam = FloorScene();
  render->settings().ambient = vec4(0, 0, 0, 1);
  Light* spot = MakeLight(Light::Type::Spot, vec3(0, 2, 0), vec3(90, 0, 0), 8, 6);
  spot->spotAngle = 40;
  auto img = Frame(cam);
  EXPECT_GT(RedAt(cam, vec3(0, 0, 0), img), 60);
  EXPECT_EQ(RedAt(cam, vec3(2, 0, 0), img), 0);  // 45 degrees off its axis
}

// Two floor slabs side by side, the west one with occlusion baked at 0.4 in
// its vertex alpha: the ambient light on it drops to 0.4, the sun's only in
// part. Its vertex rgb tints it like the material colour does.
TEST_F(LookTest, VertexColourTintsAndBakedOcclusionDarkensAmbientFullyAndDirectLightInPart) {
  Camera* cam = FloorScene();
  auto baked = std::make_shared<MeshData>(Primitives::Box(vec3(3, 0.2f, 6)));
  baked->colors.assign(baked->positions.size(), vec4(1, 1, 1, 0.4f));
  MeshRenderer* west = MakeLit("box", vec3(-1.5f, 0.01f, 0), vec4(1));
  west->SetMesh(baked);
  MakeLit("box", vec3(1.5f, 0.01f, 0), vec4(1), vec3(3, 0.2f, 6));
  auto ratio = [&](int channel) {
    auto img = Frame(cam);
    auto at = [&](vec3 p) {
      vec3 s = cam->WorldToScreenPoint(p);
      return float(Channel(img->PixelAt(int(s.x), img->height - 1 - int(s.y)), channel));
    };
    const float dark = at(vec3(-1.5f, 0.1f, 0)), bright = at(vec3(1.5f, 0.1f, 0));
    EXPECT_GT(bright, 40);
    return dark / bright;
  };
  render->settings().ambient = vec4(0.5f, 0.5f, 0.5f, 1);
  const float ambientOnly = ratio(0);
  EXPECT_LT(ambientOnly, 0.72f);  // 0.4 linear is about 0.63 on screen

  render->settings().ambient = vec4(0, 0, 0, 1);
  MakeLight(Light::Type::Directional, vec3(0, 10, 0), vec3(90, 0, 0), 0.6f);
  const float sunOnly = ratio(0);
  EXPECT_GT(sunOnly, ambientOnly + 0.1f);
  EXPECT_LT(sunOnly, 0.97f);

  // A green tint without occlusion: red and blue go, green stays as on the plain slab.
  baked->colors.assign(baked->positions.size(), vec4(0, 1, 0, 1));
  west->SetMesh(std::make_shared<MeshData>(*baked));
  EXPECT_LT(ratio(0), 0.05f);
  EXPECT_NEAR(ratio(1), 1.0f, 0.03f);
}

struct OutputCase {
  const char* name;
  bool unlit;
  float value;      // unlit colour, or the sun's intensity on a white face
  int defaultGrey;  // what the default quality shows
  int lowGrey;      // and the low quality
};

class OutputTest : public LookTest, public ::testing::WithParamInterface<OutputCase> {};

// Light is added in linear space and the sum shown as sRGB; unlit colours are
// shown as authored in both qualities.
TEST_P(OutputTest, KnownColourComesOutAsSrgb) {
  const OutputCase& c = GetParam();
  Camera* cam = MakeCamera(vec4(0, 0, 0, 1));
  render->settings().ambient = vec4(0, 0, 0, 1);
  MakeLight(Light::Type::Directional, vec3(0), vec3(0), c.unlit ? 0 : c.value);
  MeshRenderer* quad = MakeLit("quad", vec3(0, 0, 5), c.unlit ? vec4(vec3(c.value), 1) : vec4(1), vec3(10));
  quad->material()->unlit = c.unlit;
  EXPECT_NEAR(Channel(PixelAfterFrame(cam, 32, 32), 1), c.defaultGrey, 2) << c.name;
  render->SetQuality(RenderQuality::Low());
  EXPECT_NEAR(Channel(PixelAfterFrame(cam, 32, 32), 1), c.lowGrey, 2) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Colours, OutputTest,
                         ::testing::Values(OutputCase{"linear quarter lit is sRGB half grey", false, 0.25f, 128, 64},
                                           OutputCase{"full sun on white rolls off just under white", false, 1, 242, 255},
                                           OutputCase{"four suns on white come close to white", false, 4, 255, 255},
                                           OutputCase{"unlit half grey", true, 128 / 255.0f, 128, 128},
                                           OutputCase{"unlit dark grey", true, 40 / 255.0f, 40, 40}));

// 4-texel black and white cells seen from far: with mipmaps the pixel is the
// average, without it is one cell's colour.
TEST_F(LookTest, MipmapsAverageAFarCheckerToGrey) {
  Camera* cam = MakeCamera(vec4(0, 0, 1, 1));
  std::vector<uint8_t> px(256 * 256 * 4, 255);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x)
      if (((x / 4) + (y / 4)) % 2) std::fill_n(&px[std::size_t(y * 256 + x) * 4], 3, uint8_t(0));
  auto tex = Texture::FromPixels(256, 256, px);
  MeshRenderer* quad = MakeShape("quad", vec3(0, 0, 40), vec4(1), vec3(8));
  quad->material()->texture = tex;
  quad->material()->smooth = true;
  const int grey = Channel(PixelAfterFrame(cam, 32, 32), 0);
  EXPECT_TRUE(tex->hasMipmaps());
  EXPECT_GT(grey, 60);
  EXPECT_LT(grey, 200);

  render->SetQuality(RenderQuality::Low());
  auto plain = Texture::FromPixels(256, 256, px);
  quad->material()->texture = plain;
  const int cell = Channel(PixelAfterFrame(cam, 32, 32), 0);
  EXPECT_FALSE(plain->hasMipmaps());
  EXPECT_TRUE(cell < 20 || cell > 235) << cell;
}

// Without mipmaps (the default preset) a far tiled surface fades to its image's
// mean colour instead of picking single texels, and keeps no mipmap levels.
TEST_F(LookTest, WithoutMipmapsAFarTiledCheckerFadesToItsMean) {
  RenderQuality q;
  q.mipmaps = false;
  render->SetQuality(q);
  Camera* cam = MakeCamera(vec4(0, 0, 1, 1));
  std::vector<uint8_t> px(256 * 256 * 4, 255);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x)
      if (((x / 16) + (y / 16)) % 2) std::fill_n(&px[std::size_t(y * 256 + x) * 4], 3, uint8_t(0));
  auto tex = Texture::FromPixels(256, 256, px);
  MeshRenderer* quad = MakeShape("quad", vec3(0, 0, 40), vec4(1), vec3(8));
  quad->material()->texture = tex;
  quad->material()->smooth = true;
  quad->material()->worldUv = 0.5f;
  const int grey = Channel(PixelAfterFrame(cam, 32, 32), 0);
  EXPECT_FALSE(tex->hasMipmaps());
  EXPECT_GT(grey, 110);  // the mean, half white
  EXPECT_LT(grey, 145);
  // Near (texels no smaller than pixels) the squares show.
  quad->transform()->SetPosition(vec3(0, 0, 0.6f));
  int darkest = 255, brightest = 0;
  auto img = Frame(cam);
  for (int x = 16; x < 48; ++x) {
    darkest = std::min(darkest, Channel(img->PixelAt(x, 32), 0));
    brightest = std::max(brightest, Channel(img->PixelAt(x, 32), 0));
  }
  EXPECT_LT(darkest, 40);
  EXPECT_GT(brightest, 215);
}

TEST_F(LookTest, ObjectsBehindTheCameraAreCulledNotDrawn) {
  Camera* cam = MakeCamera(vec4(0, 0, 1, 1));
  MakeShape("box", vec3(0, 0, 5), vec4(1, 0, 0, 1));
  MakeShape("box", vec3(0, 0, -5), vec4(0, 1, 0, 1));
  MakeShape("box", vec3(30, 0, 5), vec4(0, 1, 0, 1));  // beside the view
  EXPECT_EQ(PixelAfterFrame(cam, 32, 32), Rgba(255, 0, 0));
  EXPECT_EQ(render->lastStats().culled, 2);
  EXPECT_EQ(render->lastDrawCalls(), 1);
  // Turned round, the other box is drawn.
  cam->transform()->SetEulerAngles(vec3(0, 180, 0));
  EXPECT_EQ(PixelAfterFrame(cam, 32, 32), Rgba(0, 255, 0));
  EXPECT_EQ(render->lastStats().culled, 2);
}

TEST_F(LookTest, SkyShowsWhereNothingIsDrawnAndTheFogTakesItsColour) {
  Camera* cam = MakeCamera(vec4(0, 0, 0, 1));
  render->OnSceneLoaded(nlohmann::json::parse(
      R"({"sky": {"top": "#0000ff", "horizon": "#ff0000", "bottom": "#00ff00"}, "fog": {"start": 1, "end": 2}})"));
  MakeShape("quad", vec3(0, 0, 10), vec4(1), vec3(2));
  auto img = Frame(cam);
  // A fogged quad on the horizon: horizon red.
  EXPECT_GT(Channel(img->PixelAt(32, 32), 0), 200);
  EXPECT_LT(Channel(img->PixelAt(32, 32), 2), 60);
  // Higher up the sky turns to the top colour.
  EXPECT_GT(Channel(img->PixelAt(32, 0), 2), 100);
  EXPECT_EQ(Channel(img->PixelAt(32, 0), 1), 0);
  render->SetQuality(RenderQuality::Low());
  EXPECT_EQ(PixelAfterFrame(cam, 32, 63), Rgba(0, 0, 0));  // the clear colour
}

// Under the sky the colour is not cleared: the sky and what stands in front of
// it must still replace every pixel the last frame left.
TEST_F(LookTest, TheSkyCoversWhatTheLastFrameLeft) {
  Camera* cam = MakeCamera(vec4(1, 0, 1, 1));
  render->OnSceneLoaded(nlohmann::json::parse(R"({"sky": {"top": "#0000ff", "horizon": "#ff0000", "bottom": "#00ff00"}})"));
  MakeShape("box", vec3(0, 0, 4), vec4(1), vec3(1));
  render->settings().sky = false;
  EXPECT_EQ(PixelAfterFrame(cam, 0, 0), Rgba(255, 0, 255));
  render->settings().sky = true;
  auto img = Frame(cam);
  int left = 0;
  for (int y = 0; y < img->height; ++y)
    for (int x = 0; x < img->width; ++x) left += img->PixelAt(x, y) == Rgba(255, 0, 255);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(PixelAfterFrame(cam, 32, 32), Rgba(255, 255, 255));  // the box, in front of the sky
}

// The low quality draws the same objects in the same places, only plainer:
// no shadow pass, no sky, no lamp light, and as many draw calls.
TEST_F(LookTest, LowQualityDrawsTheSameSceneWithoutTheExtras) {
  Camera* cam = SunLampAndShapes();
  // Which pixels show geometry (the clear colour elsewhere).
  auto covered = [](const std::shared_ptr<Texture>& img) {
    std::vector<bool> mask;
    for (int y = 0; y < img->height; ++y)
      for (int x = 0; x < img->width; ++x) mask.push_back(img->PixelAt(x, y) != Rgba(0, 0, 0));
    return mask;
  };
  // The lamp's pool on the floor against a spot out of its reach, both in the sun.
  auto pool = [&](const std::shared_ptr<Texture>& img) {
    return RedAt(cam, vec3(1, 0, -1.2f), img) - RedAt(cam, vec3(-2.5f, 0, -1.2f), img);
  };
  auto full = Frame(cam);
  const auto fullStats = render->lastStats();
  render->settings().sky = false;
  auto fullNoSky = Frame(cam);
  render->settings().sky = true;
  render->SetQuality(RenderQuality::Low());
  auto low = Frame(cam);
  const auto lowStats = render->lastStats();

  EXPECT_GT(fullStats.shadowDrawCalls, 0);
  EXPECT_EQ(lowStats.shadowDrawCalls, 0);
  EXPECT_EQ(lowStats.drawCalls, fullStats.drawCalls - 1);  // all but the sky
  EXPECT_EQ(covered(low), covered(fullNoSky));
  // Above the floor's far edge: the sky, then the clear colour.
  EXPECT_GT(Channel(full->PixelAt(48, 2), 2), 100);
  EXPECT_EQ(low->PixelAt(48, 2), Rgba(0, 0, 0));
  EXPECT_GT(pool(full), 30);
  EXPECT_EQ(pool(low), 0);
}

// The "low" that players get is the one in the shipped settings.json, not the
// built-in preset the test above draws: it must draw the same pixels with the
// same calls (a part switched on there, or a drifted value, shows here).
TEST_F(LookTest, ShippedLowPresetDrawsLikeThePlainLook) {
  Camera* cam = SunLampAndShapes();
  render->SetQuality(RenderQuality::Low());
  auto plain = Frame(cam);
  const int plainCalls = render->lastDrawCalls();
  Settings shipped;
  shipped.LoadFile(ResourcesDir() / "settings.json");
  shipped.Set("render_quality", "low");
  render->SetQuality(RenderQuality::FromSettings(shipped));
  auto low = Frame(cam);
  int differ = 0;
  for (int y = 0; y < low->height; ++y)
    for (int x = 0; x < low->width; ++x) differ += low->PixelAt(x, y) != plain->PixelAt(x, y);
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(render->lastDrawCalls(), plainCalls);
  EXPECT_EQ(render->lastStats().shadowDrawCalls, 0);
}

TEST(RenderQualityTest, PresetsAndSingleKeysFromSettings) {
  Settings s;
  EXPECT_EQ(RenderQuality::FromSettings(s), RenderQuality{});
  s.Set("render_quality", "low");
  EXPECT_EQ(RenderQuality::FromSettings(s), RenderQuality::Low());
  s.Set("render_presets", nlohmann::json::parse(R"({"low": {"shadows": true, "msaa": 99, "culling": "yes"}})"));
  s.Set("render_lights_per_object", 2);
  RenderQuality q = RenderQuality::FromSettings(s);
  EXPECT_TRUE(q.shadows);
  EXPECT_EQ(q.msaa, 0);  // out of range: the preset's value
  EXPECT_TRUE(q.culling);
  EXPECT_EQ(q.lightsPerObject, 2);
  s.Set("render_quality", "ultra");
  EXPECT_EQ(RenderQuality::FromSettings(s).shadows, true);
}

}  // namespace
}  // namespace bh::test

namespace bh::test {
namespace {

struct WindowCase {
  int msaa, maxPixels;
};

class WindowTargetTest : public GlTest, public ::testing::WithParamInterface<WindowCase> {
 protected:
  // A window camera's frame: a red box in the middle, blue around it.
  void DrawRedBoxOnBlue() {
    RenderQuality q;
    q.msaa = GetParam().msaa;
    q.maxPixels = GetParam().maxPixels;
    render->SetQuality(q);
    Camera* cam = MakeCamera(vec4(0, 0, 1, 1));
    cam->targetTexture.reset();
    MakeShape("box", vec3(0, 0, 5), vec4(1, 0, 0, 1));
    engine->Step(1.0f / 60);
    render->Render();
  }
};

// Window cameras drawing into a multisampled or smaller target still end up
// in the window, scaled to fill it.
TEST_P(WindowTargetTest, WindowCameraFrameReachesTheWindow) {
  DrawRedBoxOnBlue();
  int w = 0, h = 0;
  std::string px;
  ASSERT_TRUE(engine->window().ReadPixels(w, h, px));
  auto at = [&](int x, int y) { return uint32_t(uint8_t(px[std::size_t(y * w + x) * 4])) << 24 |
                                       uint32_t(uint8_t(px[std::size_t(y * w + x) * 4 + 2])) << 8 | 0xff; };
  EXPECT_EQ(at(w / 2, h / 2), Rgba(255, 0, 0));
  EXPECT_EQ(at(2, 2), Rgba(0, 0, 255));
  EXPECT_EQ(at(w - 3, h - 3), Rgba(0, 0, 255));
}

// What draws in the world after the cameras (world-space text) asks for the
// frame's depth: the box is near, the rest as far as the clear.
TEST_P(WindowTargetTest, FrameDepthReachesTheWindowWhenAsked) {
  DrawRedBoxOnBlue();
  render->DepthToWindow();
  const vec2 size = engine->window().size();
  auto depthAt = [](int x, int y) {
    float d = -1;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &d);
    return d;
  };
  EXPECT_LT(depthAt(int(size.x) / 2, int(size.y) / 2), 0.999f);
  EXPECT_GT(depthAt(2, 2), 0.999f);
}

INSTANTIATE_TEST_SUITE_P(Targets, WindowTargetTest,
                         ::testing::Values(WindowCase{0, 0}, WindowCase{4, 0}, WindowCase{0, 160 * 120},
                                           WindowCase{4, 160 * 120}));

}  // namespace
}  // namespace bh::test
