/*
 * Draws small scenes into a camera's offscreen texture with OpenGL and checks the pixels that come
 * back. The usual path is MakeCamera and MakeShape, then PixelAfterFrame, which steps the engine
 * once and reads the texture, so a change to the scene shows only after the next step. Its y
 * counts up from the bottom, while PixelAt on an image counts rows from the top. MakeShape gives
 * unlit colours, which lets the tests compare exact values.
 */
#include <nlohmann/json.hpp>

#include "RenderFixture.h"

#include "platform/core/Log.h"
#include "platform/render/Primitives.h"

namespace bh::test {
namespace {

TEST_F(GlTest, ReadBackShowsTheSceneColours) {
  Camera* cam = MakeCamera(vec4(0, 0, 1, 1));
  MakeShape("box", vec3(0, 0, 5), vec4(1, 0, 0, 1));
  EXPECT_EQ(PixelAfterFrame(cam, 32, 32), Rgba(255, 0, 0));
  EXPECT_EQ(PixelAfterFrame(cam, 1, 1), Rgba(0, 0, 255));
}

TEST_F(GlTest, NearerMeshHidesFartherOne) {
  Camera* cam = MakeCamera();
  // Both boxes sit on the camera's axis and cover the middle pixel. Red at distance 8 and scale 3
  // looks larger than green at 4 and scale 1 (3/8 against 1/4), so size cannot explain a green
  // result.
  MakeShape("box", vec3(0, 0, 8), vec4(1, 0, 0, 1), vec3(3));
  MakeShape("box", vec3(0, 0, 4), vec4(0, 1, 0, 1));
  EXPECT_EQ(PixelAfterFrame(cam, 32, 32), Rgba(0, 255, 0));
}

// Each shape must face outwards: with back faces culled, an inside-out mesh would vanish.
TEST_F(GlTest, EveryPrimitiveIsVisibleFromOutside) {
  Camera* cam = MakeCamera();
  cam->transform()->SetPosition(vec3(0, 0, 0));
  for (const char* name : {"box", "sphere", "capsule", "cylinder", "quad"}) {
    SCOPED_TRACE(name);
    MeshRenderer* r = MakeShape(name, vec3(0, 0, 5), vec4(1, 1, 0, 1));
    EXPECT_EQ(PixelAfterFrame(cam, 32, 32), Rgba(255, 255, 0));
    // The shapes share one colour and place, so one left in the scene would let the next pass even
    // if it were invisible. The extra step lets the removal take effect first.
    engine->Destroy(r->gameObject());
    engine->Step(1.0f / 60);
  }
  // The plane faces up: look down at it.
  cam->transform()->SetPosition(vec3(0, 5, 0));
  // A pitch of 90 turns the camera's forward from +Z to straight down.
  cam->transform()->SetEulerAngles(vec3(90, 0, 0));
  MakeShape("plane", vec3(0), vec4(1, 1, 0, 1));
  EXPECT_EQ(PixelAfterFrame(cam, 32, 32), Rgba(255, 255, 0));
}

TEST_F(GlTest, DisabledRendererOrInactiveObjectDrawsNothing) {
  Camera* cam = MakeCamera(vec4(0, 0, 1, 1));
  MeshRenderer* r = MakeShape("box", vec3(0, 0, 5), vec4(1, 0, 0, 1));
  r->SetEnabled(false);
  EXPECT_EQ(PixelAfterFrame(cam, 32, 32), Rgba(0, 0, 255));
  r->SetEnabled(true);
  EXPECT_EQ(PixelAfterFrame(cam, 32, 32), Rgba(255, 0, 0));
  r->gameObject()->SetActive(false);
  EXPECT_EQ(PixelAfterFrame(cam, 32, 32), Rgba(0, 0, 255));
}

TEST_F(GlTest, TransparentMaterialBlendsOverWhatIsBehind) {
  Camera* cam = MakeCamera(vec4(0, 0, 0, 1));
  MeshRenderer* glass = MakeShape("quad", vec3(0, 0, 3), vec4(1, 1, 1, 0.5f), vec3(4));
  glass->material()->transparent = true;
  uint32_t px = PixelAfterFrame(cam, 32, 32);
  // White at alpha 0.5 over black gives 0.5 x 255 = 127.5; the 2 allows for rounding.
  EXPECT_NEAR(Channel(px, 0), 128, 2);
  EXPECT_NEAR(Channel(px, 2), 128, 2);
}

TEST_F(GlTest, LitFaceTowardsTheSunIsBrighterThanOneAway) {
  Camera* cam = MakeCamera(vec4(0, 0, 0, 1));
  GameObject* sun = engine->CreateGameObject("Sun");
  sun->AddComponent<Light>();
  sun->transform()->SetEulerAngles(vec3(0, 180, 0));  // shining along -Z, onto the quad's back
  MeshRenderer* q = MakeShape("quad", vec3(0, 0, 5), vec4(1, 1, 1, 1), vec3(4));
  q->material()->unlit = false;
  uint32_t away = PixelAfterFrame(cam, 32, 32);
  sun->transform()->SetEulerAngles(vec3(0, 0, 0));  // along +Z from behind the camera, onto the front
  uint32_t towards = PixelAfterFrame(cam, 32, 32);
  EXPECT_GT(Channel(towards, 0), Channel(away, 0) + 100);
}

TEST_F(GlTest, CamerasDrawInDepthOrderAndCallTheirCallbacks) {
  Camera* back = MakeCamera(vec4(1, 0, 0, 1));
  Camera* front = MakeCamera(vec4(0, 1, 0, 1));
  front->targetTexture = back->targetTexture;  // same target: the later camera wins
  // Creation order is back then front, depth order is front (1) then back (5). Drawing in creation
  // order would leave the shared texture green.
  back->depth = 5;
  front->depth = 1;
  std::vector<std::string> order;
  back->onAfterRender = [&](Camera&) { order.push_back("back"); };
  front->onAfterRender = [&](Camera&) { order.push_back("front"); };
  EXPECT_EQ(PixelAfterFrame(back, 10, 10), Rgba(255, 0, 0));
  EXPECT_EQ(order, (std::vector<std::string>{"front", "back"}));
}

TEST_F(GlTest, AfterRenderListenerReadsTheTargetAndStopsWithItsOwner) {
  Camera* cam = MakeCamera(vec4(0, 1, 0, 1), 32);
  GameObject* owner = engine->CreateGameObject("Shop");
  auto* marker = owner->AddComponent<MeshRenderer>();
  std::shared_ptr<Texture> grabbed;
  int calls = 0;
  // Captures locals by reference, so no frame may run after the test body returns.
  render->AddAfterRenderListener(marker, [&](Camera& c) {
    ++calls;
    grabbed = c.targetTexture->ReadPixels();
  });
  engine->Step(1.0f / 60);
  ASSERT_TRUE(grabbed);
  EXPECT_EQ(grabbed->width, 32);
  EXPECT_EQ(grabbed->PixelAt(5, 5), Rgba(0, 255, 0));
  engine->Destroy(owner);
  engine->Step(1.0f / 60);
  // Read after the step that follows Destroy, so a call during that step is allowed but none
  // later.
  int after = calls;
  engine->Step(1.0f / 60);
  EXPECT_EQ(calls, after);
  (void)cam;
}

TEST_F(GlTest, MissingModelOrMaterialLogsAndDrawsNothing) {
  Camera* cam = MakeCamera(vec4(0, 0, 1, 1));
  LogCapture log;
  engine->Build(nlohmann::json::parse(R"({"name": "Broken", "position": [0, 0, 5], "components": [
      {"type": "MeshRenderer", "fields": {"model": "Models/NoSuchModel"}}]})"), nullptr, "test");
  engine->Build(nlohmann::json::parse(R"({"name": "NoMat", "position": [0, 0, 5], "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "box", "materials": ["Materials/NoSuchMaterial"]}}]})"), nullptr, "test");
  // Both problems are reported by Build itself, before any frame runs.
  EXPECT_TRUE(log.Contains("Models/NoSuchModel"));
  EXPECT_TRUE(log.Contains("Materials/NoSuchMaterial"));
  EXPECT_EQ(PixelAfterFrame(cam, 32, 32), Rgba(0, 0, 255));
}

TEST_F(GlTest, ScreenRayGoesThroughTheDrawnPixel) {
  Camera* cam = MakeCamera();
  cam->transform()->SetPosition(vec3(1, 2, -3));
  cam->transform()->SetEulerAngles(vec3(10, 20, 0));
  vec3 target(2, 1, 6);
  vec3 screen = cam->WorldToScreenPoint(target);
  Ray ray = cam->ScreenPointToRay(vec2(screen));
  vec3 toTarget = glm::normalize(target - ray.origin);
  // The dot product of unit vectors is the cosine of their angle: 0.99999 allows about a quarter
  // of a degree.
  EXPECT_GT(glm::dot(toTarget, ray.direction), 0.99999f);
  // z is the depth along the camera's forward axis, not the straight distance, which is about 9.11
  // here.
  EXPECT_NEAR(screen.z, glm::dot(target - vec3(1, 2, -3), cam->transform()->forward()), 1e-3);
  ASSERT_TRUE(engine->screenRay);
  EXPECT_TRUE(engine->screenRay(vec2(10, 10)).has_value());
}

}  // namespace
}  // namespace bh::test

namespace bh::test {
namespace {

// A 2x2 texture on a quad facing the camera keeps its top-left texel at the top left.
TEST_F(GlTest, TexturedQuadShowsTheImageUpright) {
  Camera* cam = MakeCamera(vec4(0, 0, 0, 1));
  MeshRenderer* q = MakeShape("quad", vec3(0, 0, 1), vec4(1), vec3(2));
  // RGBA bytes, top row first: red, green, then blue, white.
  q->material()->texture = Texture::FromPixels(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
  engine->Step(1.0f / 60);
  auto img = cam->targetTexture->ReadPixels();
  // 24 and 40 lie 8 pixels either side of the centre, so each sample falls in a different quarter.
  // Exact colours leave no room for blending between texels there.
  EXPECT_EQ(img->PixelAt(24, 24), Rgba(255, 0, 0));    // top left
  EXPECT_EQ(img->PixelAt(40, 24), Rgba(0, 255, 0));    // top right
  EXPECT_EQ(img->PixelAt(24, 40), Rgba(0, 0, 255));    // bottom left
  EXPECT_EQ(img->PixelAt(40, 40), Rgba(255, 255, 255));
}

}  // namespace
}  // namespace bh::test
