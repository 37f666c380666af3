// Objects that share mesh, surface and lights draw as one instanced call, and
// a frame may be sent to the driver in parts: either way the frame must read
// back exactly as with one draw call an object sent at once.
#include "RenderFixture.h"

#include "platform/render/RenderQuality.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace bh::test {
namespace {

class InstancingTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (!engine) return;
    render->settings().ambient = vec4(0.25f, 0.25f, 0.3f, 1);
  }
  MeshRenderer* MakeLit(const std::string& mesh, vec3 pos, vec4 color, vec3 scale = vec3(1)) {
    MeshRenderer* r = MakeShape(mesh, pos, color, scale);
    r->material()->unlit = false;
    return r;
  }
  void MakeLight(Light::Type type, vec3 pos, vec3 eulerDeg, float intensity, float range) {
    GameObject* go = engine->CreateGameObject("Light");
    go->transform()->SetPosition(pos);
    go->transform()->SetEulerAngles(eulerDeg);
    auto* l = go->AddComponent<Light>();
    l->type = type;
    l->intensity = intensity;
    l->range = range;
  }
  SkinnedMeshRenderer* MakeCharacter(vec3 pos) {
    GameObject* go = engine->CreateGameObject("Character");
    go->transform()->SetPosition(pos);
    auto* smr = go->AddComponent<SkinnedMeshRenderer>();
    smr->SetModel(engine->resources().Load<Model>("Models/Character"));
    smr->SetMaterials({Material::Create(vec4(0.9f, 0.8f, 0.2f, 1))});
    return smr;
  }
  // A yard seen from above at an angle: rows of boxes and spheres in many
  // colours (some under a lamp), two textured boxes, a floor, a glass pane,
  // two characters (one bent), sun shadows.
  Camera* Yard() {
    Camera* cam = MakeCamera(vec4(0.1f, 0.1f, 0.2f, 1), 160);
    cam->transform()->SetPosition(vec3(0, 9, -9));
    cam->transform()->SetEulerAngles(vec3(40, 0, 0));
    MakeLight(Light::Type::Directional, vec3(0), vec3(60, 30, 0), 0.9f, 0);
    MakeLight(Light::Type::Point, vec3(-3, 1.5f, 0), vec3(0), 3, 4);
    MakeLit("box", vec3(0, -0.5f, 0), vec4(0.4f, 0.5f, 0.35f, 1), vec3(30, 1, 30));
    for (int i = 0; i < 24; ++i) {
      const vec3 at(-5.5f + float(i % 6) * 2.2f, 0.5f, -3 + float(i / 6) * 2.2f);
      const vec4 colour(float(i % 3) / 2, float(i % 4) / 3, float(i % 5) / 4, 1);
      MakeLit(i % 2 ? "sphere" : "box", at, colour, vec3(0.6f + 0.1f * float(i % 3), 1, 0.8f));
    }
    auto tex = Texture::FromPixels(2, 2, {255, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 255, 255});
    for (float x : {-2.0f, 2.0f}) MakeLit("box", vec3(x, 1.5f, -6), vec4(1), vec3(1.2f))->material()->texture = tex;
    MeshRenderer* glass = MakeShape("quad", vec3(0, 1, -7), vec4(1, 1, 1, 0.4f), vec3(3));
    glass->material()->transparent = true;
    MakeCharacter(vec3(-1, 0, -5));
    Transform* arm = MakeCharacter(vec3(1, 0, -5))->gameObject()->transform()->Find("Hips/Spine/ArmR");
    if (arm) arm->SetLocalEulerAngles(vec3(0, 0, 90));
    return cam;
  }
  std::shared_ptr<Texture> FrameWith(Camera* cam, bool instancing, int flushDraws = 0, int batchIndices = 0) {
    RenderQuality q;  // every part on, shadows too
    q.instancing = instancing;
    q.flushDraws = flushDraws;
    q.instanceBatchIndices = batchIndices;
    render->SetQuality(q);
    engine->Step(1.0f / 60);
    return cam->targetTexture->ReadPixels();
  }
  static int Differing(const Texture& a, const Texture& b) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) n += a.PixelAt(x, y) != b.PixelAt(x, y);
    return n;
  }
};

TEST_F(InstancingTest, InstancedFrameReadsBackAsOneDrawAnObject) {
  Camera* cam = Yard();
  auto single = FrameWith(cam, false);
  const auto one = render->lastStats();
  auto batched = FrameWith(cam, true);
  const auto many = render->lastStats();

  ASSERT_EQ(single->rgba.size(), batched->rgba.size());
  int lit = 0;
  for (int y = 0; y < single->height; ++y)
    for (int x = 0; x < single->width; ++x) lit += single->PixelAt(x, y) != Rgba(26, 26, 51);
  EXPECT_EQ(Differing(*single, *batched), 0);
  EXPECT_GT(lit, single->width * single->height / 2);  // the yard fills the view
  EXPECT_LE(many.drawCalls * 3, one.drawCalls) << many.drawCalls << " instanced, " << one.drawCalls << " single";
  EXPECT_LT(many.shadowDrawCalls * 3, one.shadowDrawCalls);
}

// A flush after every draw (the sky and the glass too), or after every other:
// the parts add up to the same frame.
TEST_F(InstancingTest, FrameSentInPartsReadsBackAsSentAtOnce) {
  Camera* cam = Yard();
  auto whole = FrameWith(cam, false);
  for (int every : {1, 2}) {
    auto parts = FrameWith(cam, false, every);
    ASSERT_EQ(whole->rgba.size(), parts->rgba.size());
    EXPECT_EQ(Differing(*whole, *parts), 0) << "a flush every " << every << " draws";
  }
}

// Runs cut into batches of a few boxes draw more calls, the same pixels; a
// mesh bigger than the batch still draws.
TEST_F(InstancingTest, BatchesOfBoundedSizeReadBackAsOneRun) {
  Camera* cam = Yard();
  auto whole = FrameWith(cam, true);
  const int wholeDraws = render->lastDrawCalls();
  for (int indices : {36 * 3, 1}) {
    auto cut = FrameWith(cam, true, 0, indices);
    ASSERT_EQ(whole->rgba.size(), cut->rgba.size());
    EXPECT_EQ(Differing(*whole, *cut), 0) << indices << " indices a batch";
    EXPECT_GT(render->lastDrawCalls(), wholeDraws) << indices << " indices a batch";
  }
}

// Colour is per instance: a run of one mesh in two colours keeps both.
TEST_F(InstancingTest, EachInstanceKeepsItsColour) {
  Camera* cam = MakeCamera(vec4(0, 0, 1, 1));
  MakeShape("box", vec3(-1, 0, 5), vec4(1, 0, 0, 1), vec3(0.8f));
  MakeShape("box", vec3(1, 0, 5), vec4(0, 1, 0, 1), vec3(0.8f));
  auto img = FrameWith(cam, true);
  EXPECT_EQ(render->lastDrawCalls(), 1);
  auto at = [&](vec3 world) {
    vec3 p = cam->WorldToScreenPoint(world);
    return img->PixelAt(int(p.x), img->height - 1 - int(p.y));
  };
  EXPECT_EQ(at(vec3(-1, 0, 5)), Rgba(255, 0, 0));
  EXPECT_EQ(at(vec3(1, 0, 5)), Rgba(0, 255, 0));
}

}  // namespace
}  // namespace bh::test
