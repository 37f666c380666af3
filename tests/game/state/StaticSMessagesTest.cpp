// The global state's message and overlay functions over the authored templates.
#include "StateFixture.h"
#include "messages/Message.h"
#include "messages/Message3D.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bh::test {
namespace {

class StaticSMessagesTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    ASSERT_TRUE(engine->LoadSceneNow("Empty"));
    // The message functions take no canvas argument, and the first test expects its message under
    // StaticS::_Canvas, so the canvas has to be in place before a test body runs.
    StaticS::_Canvas = engine->Instantiate("Engine/LoadWorld/CanvasMain");
  }
};

TEST_F(StaticSMessagesTest, ScreenMessageWithIconAndTime) {
  GameObject* m = StaticS::_Message("Hello", 10, "Textures/UI/coins");
  ASSERT_NE(m, nullptr);
  Message* msg = m->GetComponent<Message>();
  ASSERT_NE(msg, nullptr);
  // Read before the first frame runs, while the time left is still the full 10 seconds.
  EXPECT_FLOAT_EQ(msg->_TimeLeft, 10);
  ASSERT_TRUE(msg->_Ico);
  EXPECT_NE(msg->_Ico->sprite, nullptr);
  EXPECT_FLOAT_EQ(msg->_Ico->drawColor().a, 1) << "a loaded icon is visible";
  // The label takes its text when the component starts, so one frame has to run before the text is
  // compared.
  Frames(1);
  EXPECT_EQ(msg->_textTmp->text, "Hello");
  EXPECT_EQ(m->transform()->parent(), StaticS::_Canvas->transform());
}

TEST_F(StaticSMessagesTest, EmptyIconPathKeepsTheAuthoredIcon) {
  GameObject* m = StaticS::_Message("Plain", 2, "");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetComponent<Message>()->_Ico->sprite, nullptr);
  // Alpha 0 hides the image: with no sprite it would otherwise draw as a plain box.
  EXPECT_FLOAT_EQ(m->GetComponent<Message>()->_Ico->color.a, 0) << "no empty box where the icon would be";
}

TEST_F(StaticSMessagesTest, IconPathNamingNoSpriteLeavesTheIconEmpty) {
  GameObject* m = StaticS::_Message("No icon", 2, "Textures/UI/no_such_icon");
  ASSERT_NE(m, nullptr);
  Image* ico = m->GetComponent<Message>()->_Ico.Get();
  ASSERT_NE(ico, nullptr);
  EXPECT_EQ(ico->sprite, nullptr);
  EXPECT_FLOAT_EQ(ico->color.a, 0);
}

TEST_F(StaticSMessagesTest, DialogBubblesUseTheirTemplates) {
  StaticS::_MessageDialogLeft("left", 3);
  StaticS::_MessageDialogRight("right", 4);
  Frames(1);
  auto bubbles = engine->FindObjectsOfType<Message>();
  ASSERT_EQ(bubbles.size(), 2u);
  // One frame of 1/60 s has come off each bubble: 3 + 4 - 2/60. Comparing the sum keeps the check
  // free of the order in which the bubbles are found.
  EXPECT_FLOAT_EQ(bubbles[0]->_TimeLeft + bubbles[1]->_TimeLeft, 7 - 2.0f / 60);
  // Both read the one shared text slot when they start: the later request wins.
  EXPECT_EQ(bubbles[0]->_textTmp->text, "right");
  EXPECT_EQ(bubbles[1]->_textTmp->text, "right");
}

TEST_F(StaticSMessagesTest, WorldTextHangsUnderItsParent) {
  GameObject* camera = engine->CreateGameObject("Camera");
  GameObject* speaker = engine->CreateGameObject("Speaker");
  speaker->transform()->SetPosition(vec3(4, 0, 0));
  GameObject* t = StaticS::_Message3D(camera, speaker->transform(), vec3(0, 3.5f, 0), "Hi!", 4);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->transform()->parent(), speaker->transform());
  // The offset is added to the speaker's place: (4, 0, 0) + (0, 3.5, 0) = (4, 3.5, 0).
  EXPECT_EQ(t->transform()->position(), vec3(4, 3.5f, 0));
  Message3D* m = t->GetComponent<Message3D>();
  ASSERT_NE(m, nullptr);
  // No frame has run since the call, so the timer still holds the whole 4 seconds.
  EXPECT_FLOAT_EQ(m->_TimerDestroy, 4);
  EXPECT_EQ(m->_rotateGameObject.Get(), camera);
}

TEST_F(StaticSMessagesTest, LoadingOverlays) {
  StaticS::_CreateLoading();
  EXPECT_NE(engine->Find("LoadADS"), nullptr);
  GameObject* own = StaticS::_CreateLoadingGameObject();
  // This overlay is checked through the returned pointer, the one above by its name in the scene.
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->name(), "Loadings");
}

}  // namespace
}  // namespace bh::test
