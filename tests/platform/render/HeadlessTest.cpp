/*
 * Runs the render components on an engine without a display or GL context, checking what they
 * compute on the CPU: world bounds, camera choice, screen rays and points, material and texture
 * loading, and scripted clicks. Each test builds its own objects on the fixture's engine and
 * queries them directly; two also step frames, to see after-render listeners and input scripts
 * run.
 */
#include <cmath>
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "platform/core/InputScript.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"

namespace bh::test {
namespace {

using HeadlessRenderTest = EngineTest;

// The transform to apply and the world box expected from it; what labels a failure.
struct BoundsCase {
  const char* what;
  vec3 scale, euler, position;
  vec3 center, size;
};

class BoundsTest : public EngineTest, public ::testing::WithParamInterface<BoundsCase> {};

// Bounds are axis-aligned in world space, so a rotation changes their size: a box scaled to (2, 1,
// 1) and turned 90 degrees about y measures (1, 1, 2).
TEST_P(BoundsTest, WorldBoundsFollowScaleRotationAndPosition) {
  const BoundsCase& c = GetParam();
  GameObject* go = engine->CreateGameObject("Box");
  go->transform()->SetPosition(c.position);
  go->transform()->SetEulerAngles(c.euler);
  go->transform()->SetLocalScale(c.scale);
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = "box";
  Bounds b = r->bounds();
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(b.center()[i], c.center[i], 1e-4) << c.what;
    EXPECT_NEAR(b.size()[i], c.size[i], 1e-4) << c.what;
  }
}

// Width in x and z of a 2 by 1 footprint turned 45 degrees: each side adds its length times cos
// 45, so (2 + 1) / sqrt(2), about 2.12.
const float kDiag = 3 / std::sqrt(2.0f);
INSTANTIATE_TEST_SUITE_P(Boxes, BoundsTest,
                         ::testing::Values(BoundsCase{"unit", vec3(1), vec3(0), vec3(0), vec3(0), vec3(1)},
                                           BoundsCase{"scaled", vec3(2, 3, 4), vec3(0), vec3(1, 2, 3), vec3(1, 2, 3),
                                                      vec3(2, 3, 4)},
                                           BoundsCase{"turned 90", vec3(2, 1, 1), vec3(0, 90, 0), vec3(5, 0, 0),
                                                      vec3(5, 0, 0), vec3(1, 1, 2)},
                                           BoundsCase{"turned 45", vec3(2, 1, 1), vec3(0, 45, 0), vec3(0),
                                                      vec3(0), vec3(kDiag, 1, kDiag)}));

// The parent's scale of 2 applies to the child's offset and to its size: local x 1 lands at world
// x 2, and the sphere of diameter 1 measures 2. With the mesh name cleared the bounds shrink to
// zero size but stay at the object's position, so the centre keeps y 10.
TEST_F(HeadlessRenderTest, BoundsFollowAParentAndAreEmptyWithoutAMesh) {
  GameObject* parent = engine->CreateGameObject("Parent");
  parent->transform()->SetPosition(vec3(0, 10, 0));
  parent->transform()->SetLocalScale(vec3(2));
  GameObject* child = engine->CreateGameObject("Child", parent->transform());
  child->transform()->SetLocalPosition(vec3(1, 0, 0));
  auto* r = child->AddComponent<MeshRenderer>();
  r->mesh = "sphere";
  EXPECT_NEAR(r->bounds().center().x, 2, 1e-4);
  EXPECT_NEAR(r->bounds().size().y, 2, 1e-3);
  r->mesh.clear();
  EXPECT_EQ(r->bounds().size(), vec3(0));
  EXPECT_NEAR(r->bounds().center().y, 10, 1e-4);
}

TEST_F(HeadlessRenderTest, UnknownPrimitiveNameLogsAndHasNoMesh) {
  LogCapture log;
  auto* r = engine->CreateGameObject("X")->AddComponent<MeshRenderer>();
  r->mesh = "teapot";
  // Asking for the mesh resolves the name, so this call must come before the log is checked.
  EXPECT_EQ(r->sharedMesh(), nullptr);
  EXPECT_TRUE(log.Contains("teapot"));
}

TEST_F(HeadlessRenderTest, FramesRunWithoutAWindowAndRenderTextureCamerasStillReport) {
  EXPECT_FALSE(engine->window().hasDisplay());
  auto* render = engine->GetSystem<RenderSystem>();
  ASSERT_NE(render, nullptr);
  GameObject* camObj = engine->CreateGameObject("Preview");
  auto* cam = camObj->AddComponent<Camera>();
  cam->backgroundColor = vec4(1, 0, 0, 1);
  cam->targetTexture = RenderTexture::Create(8, 8, "ScreenMemory");
  auto* box = engine->CreateGameObject("Box")->AddComponent<MeshRenderer>();
  box->mesh = "box";
  int calls = 0;
  std::shared_ptr<Texture> grabbed;
  // The listener runs once per frame for this one camera, so three frames give three calls, and
  // grabbed holds the last picture.
  render->AddAfterRenderListener(box, [&](Camera& c) {
    ++calls;
    grabbed = c.targetTexture->ReadPixels();
  });
  Frames(3);
  EXPECT_EQ(calls, 3);
  ASSERT_TRUE(grabbed);
  // Without GL the target still reads back as the camera's background colour, red packed as RGBA
  // with red in the top byte, though a box is in the scene.
  EXPECT_EQ(grabbed->PixelAt(3, 3), 0xff0000ffu);
  EXPECT_FALSE(render->hasGl());
}

// An untagged camera serves as main only while no enabled camera carries the tag. Disabling the
// tagged one brings the first back, so the choice follows the current state.
TEST_F(HeadlessRenderTest, MainCameraPrefersTheTaggedOne) {
  auto* a = engine->CreateGameObject("A")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), a);
  GameObject* b = engine->CreateGameObject("B");
  b->SetTag("MainCamera");
  auto* bc = b->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), bc);
  bc->SetEnabled(false);
  EXPECT_EQ(Camera::main(), a);
}

TEST_F(HeadlessRenderTest, ScreenRayFromTheMainCameraCentre) {
  GameObject* cam = engine->CreateGameObject("Cam");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  cam->transform()->SetPosition(vec3(0, 1, -10));
  ASSERT_TRUE(engine->screenRay);
  auto ray = engine->screenRay(engine->screenSize() * 0.5f);
  ASSERT_TRUE(ray);
  // An unrotated camera looks along +z, so the ray through the screen centre does too, at the
  // camera's height.
  EXPECT_NEAR(ray->direction.z, 1, 1e-5);
  EXPECT_NEAR(ray->origin.y, 1, 1e-4);
}

TEST_F(HeadlessRenderTest, MaterialFilesAndInlineMaterialsLoad) {
  // The colour's hex digits are in RGBA order: 80 is 128, so green and alpha both come out as 128
  // / 255, about 0.502.
  auto m = Material::FromJson(nlohmann::json::parse(R"({"color": "#ff800080", "transparent": true, "unlit": true})"),
                              engine->resources());
  EXPECT_NEAR(m->color.g, 128 / 255.0f, 1e-3);
  EXPECT_NEAR(m->color.a, 128 / 255.0f, 1e-3);
  EXPECT_TRUE(m->transparent);
  EXPECT_TRUE(m->unlit);
  // A colour of the wrong JSON type throws instead of falling back to a default.
  EXPECT_THROW(Material::FromJson(nlohmann::json::parse(R"({"color": 5})"), engine->resources()), FieldError);
  auto file = engine->resources().Load<Material>("Materials/Demo/CharacterBody");
  ASSERT_TRUE(file);
  // The name is the last part of the resource path.
  EXPECT_EQ(file->name, "CharacterBody");
}

TEST_F(HeadlessRenderTest, TexturesFromPixelsKeepTheTopRowFirst) {
  // Four RGBA pixels, row by row from the top: red, green, then blue and dark grey.
  auto t = Texture::FromPixels(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255});
  EXPECT_EQ(t->PixelAt(0, 0), 0xff0000ffu);
  EXPECT_EQ(t->PixelAt(1, 1), 0x090909ffu);
  // x is past the width, so the result is 0; it doesn't run on into the next row, which would give
  // blue.
  EXPECT_EQ(t->PixelAt(2, 0), 0u);
  EXPECT_EQ(t->GlId(), 0u);  // no context
  // Bytes that don't decode as an image give null, not an exception.
  EXPECT_EQ(Texture::FromEncoded({1, 2, 3}), nullptr);
}

TEST_F(HeadlessRenderTest, ScriptClickPressesAWorldObjectWhereItShows) {
  GameObject* cam = engine->CreateGameObject("Cam");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  auto place = [&](const char* name, vec3 at) {
    GameObject* g = engine->CreateGameObject(name);
    g->transform()->SetPosition(at);
    g->AddComponent<MeshRenderer>()->mesh = "box";
  };
  place("Door", vec3(0, 0, 10));
  // Mirrors the door through the camera, so a projection that ignored the sign of the depth would
  // put it at the screen centre as well.
  place("Behind", vec3(0, 0, -10));
  const vec2 centre = engine->screenSize() * 0.5f;
  auto door = engine->ScreenPointOf("Door");
  ASSERT_TRUE(door);
  EXPECT_NEAR(door->x, centre.x, 0.5f);
  EXPECT_NEAR(door->y, centre.y, 0.5f);
  EXPECT_FALSE(engine->ScreenPointOf("Behind")) << "behind the camera: nothing to press";
  // An unknown name gives an empty result, just as an object out of sight does.
  EXPECT_FALSE(engine->ScreenPointOf("Nowhere"));

  std::string err;
  auto script = InputScript::Parse("0 click Door\n", err);
  ASSERT_TRUE(script) << err;
  engine->SetInputScript(std::make_unique<InputScript>(std::move(*script)));
  // The click is due at time 0, so this first step carries it out. It must show up as exactly one
  // tap, at the point where the door is projected.
  engine->Step(1.0f / 60);
  ASSERT_EQ(engine->input().taps().size(), 1u);
  EXPECT_NEAR(engine->input().taps()[0].x, centre.x, 0.5f);
}

}  // namespace
}  // namespace bh::test
