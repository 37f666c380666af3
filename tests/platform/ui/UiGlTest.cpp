// Drawing through GL with an offscreen window: images, sprites, glyphs and canvas order.
#include "EngineFixture.h"
#include "platform/core/SdlWindow.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderSystem.h"

namespace bh::test {
namespace {

// Reads the window after everything else has drawn into it.
class Grab : public EngineSystem {
 public:
  explicit Grab(Engine& e) : engine_(e) {}
  const char* systemName() const override { return "Grab"; }
  void Render() override {
    vec2 s = engine_.screenSize();
    w = int(s.x);
    h = int(s.y);
    rgba = ImageFile::ReadFramebuffer(w, h);
  }
  // (x, y) from the bottom left.
  vec4 At(int x, int y) const {
    // Rows are stored from the top with four bytes per pixel, so y is flipped. In a 320 by 240
    // window At(20, 20) reads row 219: (219 * 320 + 20) * 4 = 280400. A frame must have been
    // rendered first, and x and y must lie inside the window.
    std::size_t i = (std::size_t(h - 1 - y) * std::size_t(w) + std::size_t(x)) * 4;
    return vec4(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]) / 255.0f;
  }
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;

 private:
  Engine& engine_;
};

class UiGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto win = SdlWindow::Create("ui test", 320, 240, false);
    // A skip in SetUp also skips the test body, but TearDown still runs; resetting the null engine
    // does nothing.
    if (!win) GTEST_SKIP() << "no offscreen GL window";
    win->SetClearColor(vec4(0, 0, 0, 1));
    EngineConfig cfg;
    cfg.window = std::move(win);
    engine = MakeEngine("ui_gl", std::move(cfg));
    auto g = std::make_unique<Grab>(*engine);
    grab = g.get();
    // The engine owns the system from here on; grab is a borrowed pointer that ends with the
    // engine.
    engine->AddSystem(std::move(g));
  }
  void TearDown() override { engine.reset(); }
  GameObject* PixelCanvas(int order) {
    auto* c = engine->CreateGameObject("Canvas")->AddComponent<Canvas>();
    // Without scaling, canvas units are window pixels, so box positions can be compared with
    // sampled pixels directly.
    c->scaleWithScreenSize = false;
    c->sortingOrder = order;
    return c->gameObject();
  }
  template <class T>
  T* Box(GameObject* canvas, vec2 min, vec2 size) {
    GameObject* g = engine->CreateGameObject("Box", canvas->transform());
    // Anchor and pivot are both the lower left corner, so min is the box's lower left, not its
    // centre as in UiTest::MakeElement.
    g->AddComponent<RectTransform>()->SetAnchoredBox(vec2(0), vec2(0), min, size);
    return g->AddComponent<T>();
  }
  std::unique_ptr<Engine> engine;
  Grab* grab = nullptr;
};

// 0.02 is about five steps of an 8-bit channel. Some slack is needed because a half reads back as
// 127 or 128 of 255.
bool Near(vec4 a, vec4 b) { return glm::all(glm::lessThan(glm::abs(a - b), vec4(0.02f))); }

TEST_F(UiGlTest, ImagesDrawInCanvasOrderWithAlpha) {
  GameObject* back = PixelCanvas(0);
  GameObject* front = PixelCanvas(5);
  // The front canvas gets its box first, so drawing in the order images were created would put
  // opaque red on top and fail at (100, 100).
  Box<Image>(front, vec2(50, 50), vec2(100, 100))->color = vec4(0, 0, 1, 0.5f);
  Box<Image>(back, vec2(0, 0), vec2(120, 120))->color = vec4(1, 0, 0, 1);
  engine->Step(1.0f / 60);
  EXPECT_TRUE(Near(grab->At(20, 20), vec4(1, 0, 0, 1)));
  EXPECT_TRUE(Near(grab->At(100, 100), vec4(0.5f, 0, 0.5f, 1)));  // blue at half over red
  // Inside the blue box (50 to 150) but past the red one (0 to 120), so blue blends with the black
  // clear colour.
  EXPECT_TRUE(Near(grab->At(140, 140), vec4(0, 0, 0.5f, 1)));
  EXPECT_TRUE(Near(grab->At(300, 200), vec4(0, 0, 0, 1)));
}

TEST_F(UiGlTest, SpritesKeepTheirTopRowOnTop) {
  GameObject* c = PixelCanvas(0);
  // 1 x 2 sprite: green on top, white below.
  auto sprite = Texture::FromPixels(1, 2, {0, 255, 0, 255, 255, 255, 255, 255});
  // Linear filtering would blend the two colours between the texel centres at y 25 and y 75; the
  // samples at 80 and 20 lie outside that band.
  Box<Image>(c, vec2(0, 0), vec2(100, 100))->sprite = sprite;
  engine->Step(1.0f / 60);
  EXPECT_TRUE(Near(grab->At(50, 80), vec4(0, 1, 0, 1)));
  EXPECT_TRUE(Near(grab->At(50, 20), vec4(1, 1, 1, 1)));
}

TEST_F(UiGlTest, GlyphsLeaveInkInsideTheLabel) {
  GameObject* c = PixelCanvas(0);
  auto* t = Box<Text>(c, vec2(20, 20), vec2(280, 200));
  // Cyrillic, Chinese and Arabic letters share one label.
  t->text = "Ж 你 ب";
  t->fontSize = 64;
  t->alignment = TextAnchor::MiddleCenter;
  engine->Step(1.0f / 60);
  int inside = 0, outside = 0;
  for (int y = 0; y < grab->h; ++y)
    for (int x = 0; x < grab->w; ++x) {
      bool ink = grab->At(x, y).g > 0.5f;
      bool in = x >= 20 && x < 300 && y >= 20 && y < 220;
      (in ? inside : outside) += ink;
    }
  EXPECT_GT(inside, 300);
  EXPECT_EQ(outside, 0);
  // Three visible glyphs with one draw call each would already exceed this, so glyphs have to be
  // batched.
  EXPECT_LE(engine->GetSystem<UiRenderSystem>()->lastDrawCalls(), 2);
}

}  // namespace
}  // namespace bh::test
