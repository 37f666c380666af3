#include "HuntFixture.h"
#include "flow/ControllerSceneWin.h"
#include "flow/GameMode.h"
#include "flow/MainController.h"
#include "platform/core/MethodBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"

namespace bh::test {
namespace {

class ScreensTest : public HuntTest {
 protected:
  void Load(const std::string& scene) {
    ASSERT_TRUE(engine->LoadSceneNow(scene));
    Frames(2);
  }
  bool Shown(const std::string& name) { return engine->Find(name) != nullptr; }
  void Press(const std::string& name) {
    GameObject* o = engine->Find(name);
    ASSERT_NE(o, nullptr) << name;
    o->GetComponent<Button>()->Click();
  }
  SaveFile File() const { return SaveFile::FromSettings(engine->settings(), engine->saveDir()); }
};

TEST_F(ScreensTest, MainMenuAppearsAfterFourSeconds) {
  Load("Main");
  EXPECT_FALSE(Shown("PlayButton"));
  Seconds(3.8);
  EXPECT_FALSE(Shown("PlayButton"));
  Seconds(0.4);
  EXPECT_TRUE(Shown("PlayButton"));
  EXPECT_TRUE(CanvasControll::_showCursorAlways);
  EXPECT_FALSE(engine->input().cursorLocked());
}

}  // namespace
}  // namespace bh::test
