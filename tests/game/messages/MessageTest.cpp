/*
 * Follows screen messages from the request to their removal. _Spawn leaves the text in the static
 * slot Message::_SendText, and the message copies it into its label when it starts, in the next
 * frame, so the tests step a frame before they read a label. After that it counts down in state 0,
 * then rises for a second in state 1 and is destroyed. StaticS::_Canvas decides the parent and has
 * to be set before a message is requested.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "messages/CanvasMain.h"
#include "messages/Message.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/StaticS.h"

namespace {

using bh::test::kDt;

// The canvas reference and the text slot are static and outlive the engine of a single test, so
// both are reset to keep one test from leaking into the next.
class MessageTest : public bh::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Message::_SendText = "";
    canvas = engine->Instantiate("Engine/LoadWorld/CanvasMain");
    ASSERT_NE(canvas, nullptr);
    StaticS::_Canvas = canvas;
  }
  void TearDown() override {
    StaticS::_Canvas = nullptr;
    Message::_SendText = "";
    EngineTest::TearDown();
  }
  // Gives null once the object is gone, so check the Ref before using the result.
  static Message* Of(const bh::Ref<bh::GameObject>& obj) { return obj ? obj->GetComponent<Message>() : nullptr; }
  bh::GameObject* canvas = nullptr;
};

TEST_F(MessageTest, MainCanvasTemplateCarriesTheMarker) {
  EXPECT_NE(canvas->GetComponent<CanvasMain>(), nullptr);
  EXPECT_NE(canvas->GetComponent<bh::Canvas>(), nullptr);
  EXPECT_EQ(engine->FindObjectOfType<CanvasMain>(), canvas->GetComponent<CanvasMain>());
}

TEST_F(MessageTest, ShowsItsTextUnderTheMainCanvas) {
  bh::Ref<bh::GameObject> msg = Message::_Spawn("UI/Message", "Need a key", 2);
  ASSERT_TRUE(msg);
  // Read before the first frame, to show that neither the parenting nor the start shifts the
  // placement set in the template.
  bh::vec2 authored = msg->GetComponent<bh::RectTransform>()->anchoredPosition;
  Frames(1, kDt);
  Message* m = Of(msg);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(msg->transform()->parent(), canvas->transform());
  EXPECT_EQ(msg->GetComponent<bh::RectTransform>()->anchoredPosition, authored);  // local placement kept
  ASSERT_TRUE(m->_textTmp);
  EXPECT_EQ(m->_textTmp->text, "Need a key");
  EXPECT_TRUE(m->_Ico);
  EXPECT_EQ(m->_State, 0);
  EXPECT_NEAR(m->_TimeLeft, 2 - kDt, 1e-5f);
}

// With 2 seconds to live, the message rests at 1.9, is rising at 2.1 and is gone by 3.1, past the
// extra second of floating.
TEST_F(MessageTest, LivesItsTimeThenFloatsUpForOneSecond) {
  bh::Ref<bh::GameObject> msg = Message::_Spawn("UI/Message", "Out of ammo", 2);
  bh::Ref<bh::RectTransform> rect = msg->GetComponent<bh::RectTransform>();
  float y0 = rect->anchoredPosition.y;
  Seconds(1.9, kDt);
  ASSERT_TRUE(msg);
  EXPECT_EQ(Of(msg)->_State, 0);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, y0);
  Seconds(0.2, kDt);
  ASSERT_TRUE(msg);
  EXPECT_EQ(Of(msg)->_State, 1);
  EXPECT_GT(rect->anchoredPosition.y, y0);
  Seconds(1.0, kDt);
  EXPECT_FALSE(msg);
}

TEST_F(MessageTest, ZeroOrNegativeTimeLeavesInTheFirstFrame) {
  for (float time : {0.0f, -3.0f}) {
    SCOPED_TRACE(time);
    bh::Ref<bh::GameObject> msg = Message::_Spawn("UI/Message", "Item is out", time);
    bh::Ref<bh::RectTransform> rect = msg->GetComponent<bh::RectTransform>();
    float y0 = rect->anchoredPosition.y;
    Frames(1, kDt);
    ASSERT_TRUE(msg);
    EXPECT_EQ(Of(msg)->_State, 1);
    // It floats already in the frame it started to leave.
    EXPECT_NEAR(rect->anchoredPosition.y - y0, kDt * Message::kRiseSpeed, 1e-3f);
    Seconds(0.5, kDt);
    EXPECT_NEAR(rect->anchoredPosition.y - y0, Message::kRiseSpeed * (0.5f + kDt), 0.5f);
    Seconds(0.6, kDt);
    EXPECT_FALSE(msg);
  }
}

// Without the smooth exit there is no extra second: the object goes as soon as its half second is
// over.
TEST_F(MessageTest, WithoutSmoothDestroyItVanishesAtOnce) {
  bh::Ref<bh::GameObject> msg = Message::_Spawn("UI/Message", "Hi", 0.5f);
  Of(msg)->_SmoothDestroy = false;
  Seconds(0.45, kDt);
  ASSERT_TRUE(msg);
  Frames(3, kDt);
  EXPECT_FALSE(msg);
}

// Both requests write the slot before either message has started, so both labels read the later
// text. The label is filled only once, which is why the first still says second after the third
// has changed the slot.
TEST_F(MessageTest, SameFrameMessagesBothShowTheLaterText) {
  bh::Ref<bh::GameObject> first = Message::_Spawn("UI/Message", "first", 3);
  bh::Ref<bh::GameObject> second = Message::_Spawn("UI/Message", "second", 3);
  Frames(1, kDt);
  EXPECT_EQ(Of(first)->_textTmp->text, "second");
  EXPECT_EQ(Of(second)->_textTmp->text, "second");
  // A message requested in a later frame reads its own text.
  bh::Ref<bh::GameObject> third = Message::_Spawn("UI/Message", "third", 3);
  Frames(1, kDt);
  EXPECT_EQ(Of(third)->_textTmp->text, "third");
  EXPECT_EQ(Of(first)->_textTmp->text, "second");
}

TEST_F(MessageTest, DialogBubblesSitLeftAndRight) {
  struct Case {
    void (*show)(const std::string&, float);
    bool left;
  };
  for (Case c : {Case{&StaticS::_MessageDialogLeft, true}, Case{&StaticS::_MessageDialogRight, false}}) {
    SCOPED_TRACE(c.left ? "left" : "right");
    c.show("Hello there", 1);
    // These functions return nothing, so the bubble is found by searching. Exactly one may exist,
    // which also requires the bubble of the previous case to be gone.
    auto bubbles = engine->FindObjectsOfType<Message>();
    ASSERT_EQ(bubbles.size(), 1u);
    bh::Ref<bh::GameObject> bubble = bubbles[0]->gameObject();
    EXPECT_FLOAT_EQ(bubbles[0]->_TimeLeft, 1);
    Frames(1, kDt);
    Message* m = Of(bubble);
    EXPECT_EQ(m->_textTmp->text, "Hello there");
    EXPECT_EQ(bubble->transform()->parent(), canvas->transform());
    bh::UiRect r = bubble->GetComponent<bh::RectTransform>()->rect();
    // The whole bubble must lie on its own side: the right edge of the left one ends before the
    // middle, and the left edge of the right one starts after it.
    float mid = canvas->GetComponent<bh::Canvas>()->size().x / 2;
    if (c.left) EXPECT_LT(r.max.x, mid);
    else EXPECT_GT(r.min.x, mid);
    Seconds(2.1, kDt);
    EXPECT_FALSE(bubble);
  }
}

TEST_F(MessageTest, ScreenMessageThroughTheGlobalFunction) {
  bh::Ref<bh::GameObject> msg = StaticS::_Message("Not enough coins", 3);
  ASSERT_TRUE(msg);
  Frames(1, kDt);
  EXPECT_EQ(Of(msg)->_textTmp->text, "Not enough coins");
  EXPECT_NEAR(Of(msg)->_TimeLeft, 3 - kDt, 1e-5f);
  // Callers that must not stack a message wait for the kept one to go.
  Seconds(4.1, kDt);
  EXPECT_FALSE(msg);
}

// A missing canvas is no error: the message is still created, without a parent, and shows its
// text.
TEST_F(MessageTest, WithoutACanvasTheMessageStaysAtTheRoot) {
  StaticS::_Canvas = nullptr;
  bh::Ref<bh::GameObject> msg = Message::_Spawn("UI/Message", "lonely", 1);
  Frames(1, kDt);
  ASSERT_TRUE(msg);
  EXPECT_EQ(msg->transform()->parent(), nullptr);
  EXPECT_EQ(Of(msg)->_textTmp->text, "lonely");
}

// The slot is filled even though nothing was created. The leftover text does no harm to a later
// message, since each request overwrites it.
TEST_F(MessageTest, MissingTemplateGivesNothing) {
  EXPECT_EQ(Message::_Spawn("UI/NoSuchMessage", "x", 1), nullptr);
  EXPECT_EQ(Message::_SendText, "x");
}

}  // namespace
