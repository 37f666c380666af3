/*
 * Checks the text that hangs above a speaker in the world: where it is attached, how it turns, and
 * when it goes. _Spawn makes the text a child of the speaker, so it moves along with it, while
 * each frame turns it by a bounded step and runs down its timer. The tests hold it through a Ref,
 * which reads as empty once the object is destroyed.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "messages/Message3D.h"
#include "platform/ui/TextMesh.h"

namespace {

using bh::test::kDt;

class Message3DTest : public bh::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    cameraObj = engine->CreateGameObject("Camera");
    cameraObj->transform()->SetPosition({0, 1.7f, -10});
    speaker = engine->CreateGameObject("Speaker");
    speaker->transform()->SetPosition({4, 0, 0});
  }
  // Angle in radians between the text's forward axis and the line from the camera to it; 0 means
  // fully turned. Rounding can push the dot product just past 1, where acos gives NaN, hence the
  // clamp.
  float AngleToAway(bh::GameObject* obj) const {
    bh::vec3 away = glm::normalize(obj->transform()->position() - cameraObj->transform()->position());
    return std::acos(std::clamp(glm::dot(obj->transform()->forward(), away), -1.0f, 1.0f));
  }
  bh::GameObject* cameraObj = nullptr;
  bh::GameObject* speaker = nullptr;
};

TEST_F(Message3DTest, AttachedAboveTheSpeakerWithItsText) {
  bh::Ref<bh::GameObject> m = Message3D::_Spawn(cameraObj, speaker->transform(), {0, 3.5f, 0}, "Hello!", 4);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->transform()->parent(), speaker->transform());
  EXPECT_EQ(m->transform()->localPosition(), bh::vec3(0, 3.5f, 0));
  auto* comp = m->GetComponent<Message3D>();
  ASSERT_TRUE(comp->_textMesh);
  EXPECT_EQ(comp->_textMesh->text, "Hello!");
  EXPECT_FLOAT_EQ(comp->_TimerDestroy, 4);
  EXPECT_EQ(comp->_rotateGameObject.Get(), cameraObj);
}

TEST_F(Message3DTest, TurnsAwayFromTheCameraAtABoundedRate) {
  bh::Ref<bh::GameObject> m = Message3D::_Spawn(cameraObj, speaker->transform(), {0, 3.5f, 0}, "Hi", 10);
  // Start facing the camera: the worst case, half a turn to go.
  bh::vec3 toward = glm::normalize(cameraObj->transform()->position() - m->transform()->position());
  m->transform()->SetRotation(bh::LookRotation(toward));
  float before = AngleToAway(m.Get());
  Frames(1, kDt);
  float turned = before - AngleToAway(m.Get());
  EXPECT_GT(turned, 0);
  // One frame may turn at most kTurnSpeed times the frame time; the small slack covers rounding in
  // acos.
  EXPECT_LE(turned, kDt * Message3D::kTurnSpeed + 1e-3f);
  Seconds(1, kDt);
  EXPECT_LT(AngleToAway(m.Get()), 1e-3f);
}

TEST_F(Message3DTest, MovesWithTheSpeakerAndKeepsFacingTheCamera) {
  bh::Ref<bh::GameObject> m = Message3D::_Spawn(cameraObj, speaker->transform(), {0, 3.5f, 0}, "Hi", 10);
  // Lets the first turn finish, so the angle checked at the end comes from the movement alone.
  Seconds(0.5, kDt);
  for (int i = 0; i < 60; ++i) {
    speaker->transform()->Translate({0.1f, 0, 0.05f}, true);
    Frames(1, kDt);
  }
  EXPECT_NEAR(glm::distance(m->transform()->position(), speaker->transform()->position() + bh::vec3(0, 3.5f, 0)), 0,
              1e-4f);
  // Slow movement: the bounded turn keeps up.
  EXPECT_LT(AngleToAway(m.Get()), 0.01f);
}

// Brackets the 4 seconds: still there at 3.9, gone by 4.1, and no child is left on the speaker.
TEST_F(Message3DTest, RemovedWhenItsTimeIsUp) {
  bh::Ref<bh::GameObject> m = Message3D::_Spawn(cameraObj, speaker->transform(), {0, 3.5f, 0}, "Hi", 4);
  Seconds(3.9, kDt);
  EXPECT_TRUE(m);
  Seconds(0.2, kDt);
  EXPECT_FALSE(m);
  EXPECT_EQ(speaker->transform()->childCount(), 0);
}

// The camera is destroyed before the text has had a frame, so the timer has to run without a
// target to turn to.
TEST_F(Message3DTest, CameraGoneTheTextStillTimesOut) {
  bh::Ref<bh::GameObject> m = Message3D::_Spawn(cameraObj, speaker->transform(), {0, 3.5f, 0}, "Hi", 1);
  engine->Destroy(cameraObj);
  Seconds(1.1, kDt);
  EXPECT_FALSE(m);
}

}  // namespace
