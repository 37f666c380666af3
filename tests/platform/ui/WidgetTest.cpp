// Layout groups, labels inside their rectangles, the dropdown and content-built canvases.
#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "platform/core/MethodBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace bh {

// A content component with a method buttons bind to.
class ClickCounter : public Component {
 public:
  int clicks = 0;
  // Starts at -1 because 0 is a real option index, which the scene test selects.
  int last = -1;
  void _Click() { ++clicks; }
  void _Chosen(int v) { last = v; }
};
BH_COMPONENT(ClickCounter) {}
// The JSON scene below refers to both methods by the strings ClickCounter._Click and
// ClickCounter._Chosen, so a rename here has to be made there too.
BH_METHOD(ClickCounter, _Click);
BH_METHOD(ClickCounter, _Chosen);

namespace test {
namespace {

// Sets only sizeDelta and leaves placement to the parent's layout group, so the rects mean little
// until ArrangeLayouts has run. The result is in creation order, which is also the order the
// groups place the children in.
std::vector<RectTransform*> AddChildren(Engine& e, GameObject* parent, std::vector<vec2> sizes) {
  std::vector<RectTransform*> out;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    auto* rt = e.CreateGameObject("child" + std::to_string(i), parent->transform())->AddComponent<RectTransform>();
    rt->sizeDelta = sizes[i];
    out.push_back(rt);
  }
  return out;
}

TEST_F(UiTest, VerticalGroupStacksChildrenInOrderFromTheTop) {
  GameObject* c = MakeCanvas("C", 0);
  Image* panel = MakeElement(c, "Panel", vec2(640, 360), vec2(300, 400));  // top at 560
  auto* v = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
  // Ten units at each side and twenty at the top. The panel spans x 490 to 790 with its top at
  // 560, so the content starts at x 500 and y 540 and is 300 - 20 = 280 wide.
  v->padding = vec4(10, 10, 20, 0);
  v->spacing = 5;
  auto kids = AddChildren(*engine, panel->gameObject(), {{50, 40}, {50, 60}, {50, 30}});
  kids[1]->gameObject()->SetActive(false);  // inactive children take no room
  // Layout is run by hand, so the rects can be read without stepping a frame; it has to run again
  // after a child's active state changes.
  ui->ArrangeLayouts();
  EXPECT_EQ(kids[0]->rect().max.y, 540.0f);
  EXPECT_EQ(kids[0]->rect().min.y, 500.0f);
  // With the second child skipped, the third starts one spacing below the first: 500 - 5 = 495.
  EXPECT_EQ(kids[2]->rect().max.y, 495.0f);
  EXPECT_EQ(kids[0]->rect().min.x, 500.0f);
  EXPECT_EQ(kids[0]->rect().size().x, 280.0f);  // controls width by default
  kids[1]->gameObject()->SetActive(true);
  ui->ArrangeLayouts();
  EXPECT_EQ(kids[1]->rect().max.y, 495.0f);
  // The second child now fills 495 down to 435, and 5 of spacing puts the third at 430.
  EXPECT_EQ(kids[2]->rect().max.y, 430.0f);
}

TEST_F(UiTest, HorizontalGroupRunsLeftToRightAndCentresOnRequest) {
  GameObject* c = MakeCanvas("C", 0);
  Image* bar = MakeElement(c, "Bar", vec2(640, 100), vec2(500, 100));  // x 390..890
  auto* h = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 10;
  h->childControlHeight = false;
  h->childAlignment = TextAnchor::MiddleCenter;
  auto kids = AddChildren(*engine, bar->gameObject(), {{100, 50}, {80, 50}});
  ui->ArrangeLayouts();
  // Block of 190 centred in 500: starts at 390 + 155.
  EXPECT_EQ(kids[0]->rect().min.x, 545.0f);
  // The first child ends at 545 + 100 = 645, and 10 of spacing follows.
  EXPECT_EQ(kids[1]->rect().min.x, 655.0f);
  EXPECT_EQ(kids[1]->rect().center().y, 100.0f);
}

TEST_F(UiTest, GridFillsRowsThenColumns) {
  GameObject* c = MakeCanvas("C", 0);
  Image* grid = MakeElement(c, "Grid", vec2(640, 360), vec2(340, 400));  // x 470..810, top 560
  auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
  g->cellSize = vec2(100, 120);
  g->spacing = vec2(10, 10);
  // The 1 by 1 sizes differ from the cell size on purpose of the size check below: the group has
  // to override them.
  auto kids = AddChildren(*engine, grid->gameObject(), std::vector<vec2>(5, vec2(1)));
  ui->ArrangeLayouts();
  // Three cells and two gaps take 3 * 100 + 2 * 10 = 320 of the 340; a fourth column would need
  // 430.
  EXPECT_EQ(g->columns(340), 3);
  // Columns step by 100 + 10 = 110 and rows by 120 + 10 = 130, so the second row's top is 560 -
  // 130 = 430.
  const vec2 topLeft[] = {{470, 560}, {580, 560}, {690, 560}, {470, 430}, {580, 430}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(kids[std::size_t(i)]->rect().min.x, topLeft[i].x) << i;
    EXPECT_EQ(kids[std::size_t(i)]->rect().max.y, topLeft[i].y) << i;
    EXPECT_EQ(kids[std::size_t(i)]->rect().size(), vec2(100, 120));
  }
  // Setting the count replaces the fit by width with two columns, so the third child moves to the
  // start of the second row.
  g->constraintCount = 2;
  ui->ArrangeLayouts();
  EXPECT_EQ(kids[2]->rect().min.x, 470.0f);
}

TEST_F(UiTest, LabelWrapsInsideItsRect) {
  GameObject* c = MakeCanvas("C", 0);
  auto* t = MakeElement<Text>(c, "Label", vec2(640, 360), vec2(200, 300));
  t->fontSize = 24;
  t->text = "The quick brown fox jumps over the lazy dog again and again";
  UiBatch batch;
  UiRect rect = t->rectTransform()->screenRect();
  // Populate writes quads straight into a batch, so the label's geometry can be checked without
  // drawing anything.
  t->Populate(batch, rect, 1);
  // The text has 48 letters. This check has to come before the loop, which would pass on an empty
  // batch.
  ASSERT_GT(batch.quadCount(), 20u);
  EXPECT_GT(t->Layout(200).lines.size(), 2u);
  for (const UiVertex& v : batch.vertices()) {
    EXPECT_GE(v.pos.x, rect.min.x - 2);
    EXPECT_LE(v.pos.x, rect.max.x + 2);
    EXPECT_LE(v.pos.y, rect.max.y + 2);
  }
  // Preferred width is not limited by the rect, so the unwrapped text exceeds 200; a height of
  // more than two font sizes shows that wrapped lines are counted.
  EXPECT_GT(t->preferredWidth(), 200);
  EXPECT_GT(t->preferredHeight(), 24 * 2);
}

TEST_F(UiTest, LabelAlignmentPlacesTheBlock) {
  GameObject* c = MakeCanvas("C", 0);
  auto* t = MakeElement<Text>(c, "Label", vec2(640, 360), vec2(400, 200));  // x 440..840, y 260..460
  t->text = "Hi";
  t->fontSize = 30;
  struct Case { TextAnchor a; bool left, right, top, bottom; };
  for (Case k : {Case{TextAnchor::UpperLeft, true, false, true, false},
                 Case{TextAnchor::LowerRight, false, true, false, true},
                 Case{TextAnchor::MiddleCenter, false, false, false, false}}) {
    t->alignment = k.a;
    UiBatch b;
    t->Populate(b, t->rectTransform()->screenRect(), 1);
    // The bounds start inverted, so the first vertex replaces all four.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (auto& v : b.vertices()) {
      minX = std::min(minX, v.pos.x); maxX = std::max(maxX, v.pos.x);
      minY = std::min(minY, v.pos.y); maxY = std::max(maxY, v.pos.y);
    }
    // Text counts as touching an edge when it comes within 20 units of it: the limits 460, 820,
    // 440 and 280 are the rect's edges moved inward by 20. Centred text touches none of them.
    EXPECT_EQ(minX < 460, k.left);
    EXPECT_EQ(maxX > 820, k.right);
    EXPECT_EQ(maxY > 440, k.top);
    EXPECT_EQ(minY < 280, k.bottom);
  }
}

TEST_F(UiTest, RichLabelColoursItsSpans) {
  GameObject* c = MakeCanvas("C", 0);
  auto* t = MakeElement<Text>(c, "Label", vec2(640, 360), vec2(600, 100));
  // Half alpha shows that a colour tag replaces only red, green and blue: B turns red but keeps
  // the label's 0.5.
  t->color = vec4(1, 1, 1, 0.5f);
  t->text = "A<#ff0000>B</color>";
  UiBatch b;
  t->Populate(b, t->rectTransform()->screenRect(), 1);
  ASSERT_EQ(b.quadCount(), 2u);
  EXPECT_EQ(b.vertices()[0].color, vec4(1, 1, 1, 0.5f));
  // A quad has four vertices, so index 4 is the first vertex of B.
  EXPECT_EQ(b.vertices()[4].color, vec4(1, 0, 0, 0.5f));
  t->richText = false;
  UiBatch plain;
  t->Populate(plain, t->rectTransform()->screenRect(), 1);
  // With rich text off the tags are drawn as ordinary characters, 19 in all, instead of the two
  // letters.
  EXPECT_GT(plain.quadCount(), 10u);
}

TEST_F(UiTest, DropdownOpensSelectsAndCloses) {
  GameObject* c = MakeCanvas("C", 0);
  auto* dd = MakeElement<Dropdown>(c, "Mode", vec2(640, 500), vec2(300, 60));
  dd->gameObject()->AddComponent<Image>();
  // The position counts from the parent's lower left corner, so (150, 30) is the middle of the 300
  // by 60 box.
  auto* caption = MakeElement<Text>(dd->gameObject(), "Caption", vec2(150, 30), vec2(280, 60));
  // The caption covers the middle of the box, where the test clicks, so it is kept out of hit
  // testing.
  caption->raycastTarget = false;
  caption->alignment = TextAnchor::MiddleCenter;
  dd->options = {"Ghost", "Normal", "Hard"};
  dd->SetValueWithoutNotify(1);
  EXPECT_EQ(caption->text, "Normal");
  std::vector<int> changes;
  // Attached after the initial value is set, so changes records only what the clicks below choose.
  dd->listeners.push_back([&](int v) { changes.push_back(v); });
  Click(vec2(640, 500));
  ASSERT_TRUE(dd->expanded());
  // Options hang below the box, one box height each: "Hard" is the third.
  auto hard = engine->ScreenPointOf("Item 2: Hard");
  ASSERT_TRUE(hard.has_value());
  // The box spans y 470 to 530. The third option's centre is two and a half box heights below the
  // bottom edge: 470 - 150 = 320.
  EXPECT_NEAR(hard->y, 470 - 60 * 2.5f, 0.01f);
  // Options line up like the closed box (a centred caption reads right in any script direction).
  GameObject* hardItem = engine->Find("Item 2: Hard");
  ASSERT_NE(hardItem, nullptr);
  EXPECT_EQ(hardItem->GetComponentInChildren<Text>()->alignment, TextAnchor::MiddleCenter);
  Click(*hard);
  EXPECT_FALSE(dd->expanded());
  EXPECT_EQ(dd->value, 2);
  EXPECT_EQ(caption->text, "Hard");
  EXPECT_EQ(changes, std::vector<int>{2});
  // A tap beside the open list closes it and changes nothing.
  Click(vec2(640, 500));
  ASSERT_TRUE(dd->expanded());
  Click(vec2(100, 100));
  EXPECT_FALSE(dd->expanded());
  EXPECT_EQ(dd->value, 2);
  Frame();
  // The list takes its name from the dropdown's object, Mode. It is looked up a frame after
  // closing, since expanded turning false does not promise that the object is already gone.
  EXPECT_EQ(engine->Find("Mode List"), nullptr);
}

TEST_F(UiTest, ContentBuiltCanvasWiresButtonsToMethods) {
  nlohmann::json scene = R"({
    "name": "Menu", "components": [{"type": "Canvas", "fields": {"sortingOrder": 5}},
                                   {"type": "ClickCounter", "id": "counter"}],
    "children": [
      {"name": "Play", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                             "sizeDelta": [240, 80], "anchoredPosition": [0, -100]}},
        {"type": "Image", "fields": {"color": "#202830e0"}},
        {"type": "Button", "fields": {"onClick": [{"target": {"ref": "counter"}, "method": "ClickCounter._Click"}]}}],
       "children": [
        {"name": "Label", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
          {"type": "Text", "fields": {"text": "Play", "fontSize": 32, "alignment": "MiddleCenter",
                                      "raycastTarget": false}}]}]},
      {"name": "Difficulty", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [240, 60], "anchoredPosition": [0, 100]}},
        {"type": "Image"},
        {"type": "Dropdown", "fields": {"options": ["Ghost", "Normal", "Hard"], "value": 1,
          "onValueChanged": [{"target": {"ref": "counter"}, "method": "ClickCounter._Chosen"}]}}]}
    ]})"_json;
  // Both event targets refer to the id counter, which is the ClickCounter on the root, so the
  // click and the dropdown choice end up in the same component.
  GameObject* menu = engine->Build(scene, nullptr, "test");
  ASSERT_NE(menu, nullptr);
  auto* counter = menu->GetComponent<ClickCounter>();
  Frame();
  auto play = engine->ScreenPointOf("Play");
  ASSERT_TRUE(play.has_value());
  // Anchors at 0.5 put the origin in the middle of the 1280 by 720 window, (640, 360); the
  // anchored position (0, -100) then gives y 260.
  EXPECT_EQ(*play, vec2(640, 260));
  Click(*play);
  EXPECT_EQ(counter->clicks, 1);
  auto* dd = engine->Find("Difficulty")->GetComponent<Dropdown>();
  // SetValue runs the onValueChanged binding. Index 0 differs from the starting value 1 and from
  // last's -1, so only the callback can make the next check pass.
  dd->SetValue(0);
  EXPECT_EQ(counter->last, 0);
  // The batch holds the panel, the label's glyphs and the dropdown box.
  UiBatch batch;
  engine->GetSystem<UiRenderSystem>()->BuildCanvasBatch(batch);
  // Two image quads, plus one for each of the four letters in Play.
  EXPECT_GE(batch.quadCount(), 2u + 4u);
}

}  // namespace
}  // namespace test
}  // namespace bh
