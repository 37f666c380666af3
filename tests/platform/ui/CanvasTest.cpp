// Rect layout, canvas scaling, hit order and what a UI tap keeps from the world.
#include <cmath>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicRaycaster.h"

namespace bh::test {
namespace {

// Records the taps that reach the world (after the UI).
class WorldTaps : public EngineSystem {
 public:
  const char* systemName() const override { return "WorldTaps"; }
  // This has to rank after the UI: a tap that came here first would be recorded even with an
  // element covering its point.
  int tapPriority() const override { return 100; }
  bool HandleTap(vec2 p) override {
    taps.push_back(p);
    return true;
  }
  std::vector<vec2> taps;
};

// A match of 0 follows the screen's width and 1 its height; expected is the number of screen
// pixels in one canvas unit.
struct ScaleCase {
  vec2 screen;
  float match;
  float expected;
};

class CanvasScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScale, ScaleFactorFollowsTheReferenceResolution) {
  EngineConfig cfg;
  cfg.width = int(GetParam().screen.x);
  cfg.height = int(GetParam().screen.y);
  auto engine = MakeEngine("CanvasScale", std::move(cfg));
  auto* c = engine->CreateGameObject("C")->AddComponent<Canvas>();
  c->matchWidthOrHeight = GetParam().match;
  EXPECT_NEAR(c->scaleFactor(), GetParam().expected, 1e-4f);
  // Size and scale must undo each other: at 2400 pixels wide and scale 1.5 the canvas is 1600
  // units wide, not the reference 1280.
  EXPECT_NEAR(c->size().x * c->scaleFactor(), GetParam().screen.x, 1e-3f);
}

// The reference is 1280x720. For 2400x1080 the width ratio is 1.875 and the height ratio 1.5; a
// match of 0.5 takes their geometric mean, about 1.677. The plain average, 1.6875, would fail the
// tolerance.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScale, ::testing::Values(
    ScaleCase{{1280, 720}, 0.5f, 1.0f},
    ScaleCase{{2560, 1440}, 0.5f, 2.0f},
    ScaleCase{{2400, 1080}, 0.0f, 2400.0f / 1280},
    ScaleCase{{2400, 1080}, 1.0f, 1.5f},
    ScaleCase{{2400, 1080}, 0.5f, float(std::sqrt(2400.0 / 1280 * 1.5))}));

TEST_F(UiTest, AnchorsPivotAndSizeGiveTheRect) {
  GameObject* c = MakeCanvas("C", 0);
  struct Case { vec2 amin, amax, pivot, pos, size; UiRect expected; };
  // The parent is 1280x720. In the second case the anchor is its top right corner, the offset puts
  // the pivot at (1270, 710), and a pivot of (1, 1) makes that the rect's maximum. Where the
  // anchors differ, the size is added to the span between them: in the fourth case 1280 - 40 =
  // 1240 wide, from 20 to 1260.
  const Case cases[] = {
      {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{10, 20}, {110, 70}}},
      {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {{1170, 660}, {1270, 710}}},
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {{540, 310}, {740, 410}}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {{20, 10}, {1260, 710}}},
      {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {{0, 640}, {1280, 720}}},
  };
  for (const Case& k : cases) {
    auto* rt = engine->CreateGameObject("E", c->transform())->AddComponent<RectTransform>();
    rt->anchorMin = k.amin;
    rt->anchorMax = k.amax;
    rt->pivot = k.pivot;
    rt->anchoredPosition = k.pos;
    rt->sizeDelta = k.size;
    UiRect r = rt->rect();
    EXPECT_EQ(r.min, k.expected.min);
    EXPECT_EQ(r.max, k.expected.max);
  }
}

TEST_F(UiTest, ChildRectsAreInsideTheirParents) {
  GameObject* c = MakeCanvas("C", 0);
  // The panel spans (440, 260) to (840, 460). The child hangs on its bottom right corner, so its
  // own bottom right lies at (830, 270) and its top at 270 + 50 = 320.
  Image* panel = MakeElement(c, "Panel", vec2(640, 360), vec2(400, 200));
  auto* child = engine->CreateGameObject("Child", panel->transform())->AddComponent<RectTransform>();
  child->SetAnchoredBox(vec2(1, 0), vec2(1, 0), vec2(-10, 10), vec2(50, 50));
  EXPECT_EQ(child->rect().max, vec2(840 - 10, 260 + 60));
  EXPECT_EQ(child->canvas(), c->GetComponent<Canvas>());
}

// A canvas inside another is laid out like any element of the outer one,
// and what it holds is laid out inside it.
TEST_F(UiTest, ANestedCanvasIsAnElementOfTheOuterOne) {
  GameObject* outer = MakeCanvas("Outer", 0);
  GameObject* inner = engine->CreateGameObject("Inner", outer->transform());
  inner->AddComponent<Canvas>();
  // Adding the Canvas has already brought the RectTransform, so it is fetched here and not added.
  inner->GetComponent<RectTransform>()->SetAnchoredBox(vec2(0), vec2(0), vec2(100, 100), vec2(200, 100));
  auto* e = engine->CreateGameObject("E", inner->transform())->AddComponent<RectTransform>();
  // The inner rect runs from (100, 100) to (300, 200), and this box sits in its top right corner:
  // 300 - 50 = 250 and 200 - 20 = 180.
  e->SetAnchoredBox(vec2(1), vec2(1), vec2(0), vec2(50, 20));
  // An element reports the outermost canvas, not the nearest one above it.
  EXPECT_EQ(e->canvas(), outer->GetComponent<Canvas>());
  EXPECT_EQ(inner->GetComponent<RectTransform>()->rect().min, vec2(100, 100));
  EXPECT_EQ(e->rect().min, vec2(250, 180));
  EXPECT_EQ(e->rect().max, vec2(300, 200));
}

TEST_F(UiTest, HigherSortingOrderTakesTheTap) {
  GameObject* low = MakeCanvas("Low", 0);
  GameObject* high = MakeCanvas("High", 99);
  // Both are centred on the same point. Under covers x from 490 to 790 and Over from 590 to 690,
  // so a click at x 520 meets Under alone.
  auto* under = MakeElement<Button>(low, "Under", vec2(640, 360), vec2(300, 300));
  auto* over = MakeElement<Button>(high, "Over", vec2(640, 360), vec2(100, 100));
  under->gameObject()->AddComponent<Image>();
  over->gameObject()->AddComponent<Image>();
  int underHits = 0, overHits = 0;
  under->AddListener([&] { ++underHits; });
  over->AddListener([&] { ++overHits; });
  Click(vec2(640, 360));
  EXPECT_EQ(overHits, 1);
  EXPECT_EQ(underHits, 0);
  Click(vec2(520, 360));  // only the lower canvas is there
  EXPECT_EQ(underHits, 1);
  // Swapping the orders swaps who takes the shared point.
  low->GetComponent<Canvas>()->sortingOrder = 100;
  Click(vec2(640, 360));
  // Order 100 now beats 99, and it counts at once although neither canvas was made again.
  EXPECT_EQ(underHits, 2);
  EXPECT_EQ(overHits, 1);
}

TEST_F(UiTest, LaterSiblingsAreOnTop) {
  GameObject* c = MakeCanvas("C", 0);
  // The two boxes are identical and share a canvas, so only the order of creation can decide
  // between them.
  Image* first = MakeElement(c, "First", vec2(100, 100), vec2(100, 100));
  Image* second = MakeElement(c, "Second", vec2(100, 100), vec2(100, 100));
  EXPECT_EQ(ui->Raycast(vec2(100, 100)), second);
  second->raycastTarget = false;
  // An element that is no raycast target does not shield what lies under it.
  EXPECT_EQ(ui->Raycast(vec2(100, 100)), first);
  // Only the component is switched off here; its object stays active, and that is enough to take
  // it out of the hit test.
  first->SetEnabled(false);
  EXPECT_EQ(ui->Raycast(vec2(100, 100)), nullptr);
}

TEST_F(UiTest, ABlockedTapNeverReachesTheWorld) {
  auto world = std::make_unique<WorldTaps>();
  // The engine takes ownership in the next line, so the plain pointer is kept first to read the
  // taps later.
  WorldTaps* w = world.get();
  engine->AddSystem(std::move(world));
  GameObject* overlay = MakeCanvas("Overlay", 99);
  // Centred at this size it covers the whole 1280x720 screen, so no point is left open to the
  // world.
  Image* black = MakeElement(overlay, "Black", vec2(640, 360), vec2(1280, 720));
  black->color = vec4(0, 0, 0, 1);
  Click(vec2(200, 300));
  EXPECT_TRUE(w->taps.empty());
  // The image has no button on it, yet the UI reports the tap as taken. This direct call bypasses
  // the other systems, so it adds nothing to the world's count.
  EXPECT_TRUE(ui->HandleTap(vec2(200, 300)));
  // Not a raycast target: the tap goes through to the world.
  black->raycastTarget = false;
  Click(vec2(200, 300));
  ASSERT_EQ(w->taps.size(), 1u);
  EXPECT_EQ(w->taps[0], vec2(200, 300));
  // An inactive overlay takes nothing either.
  black->raycastTarget = true;
  overlay->SetActive(false);
  Click(vec2(200, 300));
  EXPECT_EQ(w->taps.size(), 2u);
}

TEST_F(UiTest, ButtonPressedLookAndInteractable) {
  GameObject* c = MakeCanvas("C", 0);
  auto* b = MakeElement<Button>(c, "B", vec2(100, 100), vec2(100, 60));
  auto* img = b->gameObject()->AddComponent<Image>();
  int clicks = 0;
  b->AddListener([&] { ++clicks; });
  // The click counts on the press: it is already 1 here, before the button is let go in the next
  // frame.
  Frame([](Input& in) { in.MouseMoveTo(vec2(100, 100)); in.MouseButton(0, true); });
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(img->tint, b->pressedColor);
  Frame([](Input& in) { in.MouseButton(0, false); });
  // The pressed look need not be gone in the very frame of the release, so several frames run
  // before the tint is compared.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(img->tint, b->normalColor);
  // From here on a click must leave the count at 1, and the tint must show the disabled colour
  // instead of the pressed one.
  b->interactable = false;
  Click(vec2(100, 100));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(img->tint, b->disabledColor);
}

TEST_F(UiTest, ScreenPointOfNamesTheCentreOfAnActiveElement) {
  GameObject* c = MakeCanvas("C", 0);
  Image* img = MakeElement(c, "Play Button", vec2(300, 200), vec2(100, 50));
  // Asked once through the engine and below through the UI system itself. The canvas scale is 1,
  // so the screen point equals the centre given above.
  auto p = engine->ScreenPointOf("Play Button");
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(*p, vec2(300, 200));
  img->gameObject()->SetActive(false);
  // A hidden element and an unknown name give the same empty result, so a caller cannot tell them
  // apart.
  EXPECT_FALSE(ui->ScreenPointOf("Play Button").has_value());
  EXPECT_FALSE(ui->ScreenPointOf("Nothing").has_value());
}

TEST_F(UiTest, CanvasAddsItsRaycasterAndRect) {
  GameObject* c = MakeCanvas("C", 0);
  EXPECT_NE(c->GetComponent<GraphicRaycaster>(), nullptr);
  // The test sets no size: the outer canvas takes its rect from the screen.
  EXPECT_EQ(c->GetComponent<RectTransform>()->rect().max, vec2(1280, 720));
}

}  // namespace
}  // namespace bh::test
