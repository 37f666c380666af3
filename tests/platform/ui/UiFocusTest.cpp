// Gamepad focus over a menu's buttons: layout order (rows top to bottom, each
// left to right), stepping both ways with wrap-around, skipping what cannot be
// pressed, A pressing the focused one, and nothing focused without a pad.
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRenderSystem.h"

namespace bh::test {
namespace {

class UiFocusTest : public UiTest {
 protected:
  // Two rows: "Top" alone, then "Left" and "Right"; added out of layout order.
  void SetUp() override {
    UiTest::SetUp();
    menu = MakeCanvas("Menu", 1);
    for (auto [name, centre] : {std::pair<const char*, vec2>{"Right", {200, -100}}, {"Top", {0, 100}},
                                {"Left", {-200, -100}}, {"Hidden", {0, 0}}}) {
      MakeElement(menu, name, centre, vec2(160, 60));
      auto* b = engine->Find(name)->AddComponent<Button>();
      b->AddListener([this, n = std::string(name)] { pressed.push_back(n); });
    }
    engine->Find("Hidden")->SetActive(false);
    Frame([](Input& in) { in.pad().SetConnected(true); });
  }
  std::string Focused() {
    Selectable* s = ui->focus().focused();
    return s ? s->gameObject()->name() : "";
  }
  void Pad(PadButton b) {
    Frame([b](Input& in) { in.pad().Button(b, true); });
    Frame([b](Input& in) { in.pad().Button(b, false); });
  }
  GameObject* menu = nullptr;
  std::vector<std::string> pressed;
};

TEST_F(UiFocusTest, StepsThroughButtonsInLayoutOrderBothWays) {
  std::vector<std::string> order;
  for (Selectable* s : UiFocus::Order({menu->GetComponent<Canvas>()})) order.push_back(s->gameObject()->name());
  EXPECT_EQ(order, (std::vector<std::string>{"Top", "Left", "Right"}));
  EXPECT_EQ(Focused(), "Top");
  Pad(PadButton::DPadDown);
  EXPECT_EQ(Focused(), "Left");
  Pad(PadButton::DPadRight);
  EXPECT_EQ(Focused(), "Right");
  Pad(PadButton::DPadDown);
  EXPECT_EQ(Focused(), "Top") << "past the last wraps to the first";
  Pad(PadButton::DPadUp);
  EXPECT_EQ(Focused(), "Right") << "before the first wraps to the last";
  Pad(PadButton::DPadLeft);
  EXPECT_EQ(Focused(), "Left");
}

TEST_F(UiFocusTest, HeldStickMovesOnceAndAPressesTheFocusedButton) {
  Frame([](Input& in) { in.pad().Axis(PadAxis::LY, -1); });  // stick pulled down
  Frame();
  Frame();
  EXPECT_EQ(Focused(), "Left");
  Frame([](Input& in) { in.pad().Axis(PadAxis::LY, 0); });
  Pad(PadButton::A);
  EXPECT_EQ(pressed, (std::vector<std::string>{"Left"}));
}

TEST_F(UiFocusTest, UnpressableButtonsAreSkippedAndNoPadFocusesNothing) {
  engine->Find("Left")->GetComponent<Button>()->interactable = false;
  Pad(PadButton::DPadDown);
  EXPECT_EQ(Focused(), "Right");
  Frame([](Input& in) { in.pad().SetConnected(false); });
  EXPECT_EQ(Focused(), "");
  EXPECT_FALSE(engine->Find("Right")->GetComponent<Button>()->focused());
}

// The focus frame is the batch's last four quads: their bounds around the
// focused button with a margin, none of them over its middle.
TEST_F(UiFocusTest, TheFocusedButtonIsFramedAndTheFrameFollowsIt) {
  auto batchOf = [this] {
    UiBatch b;
    engine->GetSystem<UiRenderSystem>()->BuildCanvasBatch(b);
    return b;
  };
  auto expectFramed = [&](const std::string& name) {
    SCOPED_TRACE(name);
    UiBatch b = batchOf();
    ASSERT_GE(b.quadCount(), 4u);
    UiRect button = engine->Find(name)->GetComponent<RectTransform>()->screenRect();
    vec2 lo(1e9f), hi(-1e9f);
    for (std::size_t v = b.vertices().size() - 16; v < b.vertices().size(); v += 4) {
      vec2 qlo = vec2(b.vertices()[v].pos), qhi = vec2(b.vertices()[v + 2].pos);
      lo = glm::min(lo, qlo);
      hi = glm::max(hi, qhi);
      EXPECT_FALSE((UiRect{qlo, qhi}.Contains(button.center())));
    }
    EXPECT_LT(lo.x, button.min.x);
    EXPECT_LT(lo.y, button.min.y);
    EXPECT_GT(hi.x, button.max.x);
    EXPECT_GT(hi.y, button.max.y);
    EXPECT_LT(hi.x - button.max.x, 20.0f) << "a frame, not a panel";
  };
  expectFramed("Top");
  Pad(PadButton::DPadDown);
  expectFramed("Left");
  const std::size_t framed = batchOf().quadCount();
  Frame([](Input& in) { in.pad().SetConnected(false); });
  EXPECT_EQ(batchOf().quadCount(), framed - 4) << "no pad, no frame";
}

}  // namespace
}  // namespace bh::test
