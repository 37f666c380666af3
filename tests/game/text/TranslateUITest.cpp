/*
 * Checks the components that put table texts into labels: TranslateUI reads the main table and
 * TranslateUI2 the second one. A binding copies its row once, when it starts, so the table has to
 * be built before the frame in which the binding starts; a binding that comes too early, or has an
 * id outside the table, leaves the authored text. Later changes to the table or the label are not
 * followed. The last test lays out every main table text to show that the font has the glyphs.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "game/text/TextTablesReset.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "text/TranslateUI.h"
#include "text/TranslateUI2.h"

namespace {

class TranslateUITest : public bh::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    textreset::SetDeviceLocale("en_US.UTF-8");
    canvas = engine->CreateGameObject("Canvas");
    canvas->AddComponent<bh::Canvas>();
  }
  // Makes a label on the shared canvas, 400 wide, the same width the font test lays its texts out
  // at.
  bh::Text* Label(const std::string& authored, bool rich = true) {
    auto* obj = engine->CreateGameObject("Label", canvas->transform());
    obj->AddComponent<bh::RectTransform>()->sizeDelta = {400, 60};
    auto* text = obj->AddComponent<bh::Text>();
    text->text = authored;
    text->richText = rich;
    return text;
  }
  bh::Text* Bound(int id, const std::string& authored = "authored") {
    bh::Text* text = Label(authored);
    text->gameObject()->AddComponent<TranslateUI>()->_IDTranslate = id;
    return text;
  }
  // The flag goes to both the label and the binding, since TranslateUI2 looks for a label whose
  // kind matches its own RichText.
  bh::Text* Bound2(int id, bool richFlag, const std::string& authored = "authored") {
    bh::Text* text = Label(authored, richFlag);
    auto* b = text->gameObject()->AddComponent<TranslateUI2>();
    b->_IDTranslate = id;
    b->RichText = richFlag;
    return text;
  }
  bh::GameObject* canvas = nullptr;
};

TEST_F(TranslateUITest, SettingsLabelFollowsTheDeviceLanguage) {
  const std::pair<const char*, const char*> cases[] = {{"en_US.UTF-8", "Settings"}, {"ru_RU.UTF-8", "Настройки"}};
  for (auto [locale, expected] : cases) {
    SCOPED_TRACE(locale);
    // Drops the table built in the previous turn; otherwise the Russian turn would still read
    // "Settings".
    bh::SharedState::ResetAll();
    textreset::SetDeviceLocale(locale);
    TranslateTex::InitializationRun();
    bh::Text* label = Bound(11);
    Frames(1);
    EXPECT_EQ(label->text, expected);
  }
}

TEST_F(TranslateUITest, LabelStartedBeforeTheBuildKeepsItsText) {
  bh::Text* label = Bound(11, "Настройки?");
  Frames(1);
  EXPECT_EQ(label->text, "Настройки?");
  TranslateTex::InitializationRun();
  // Several frames, to show that the binding doesn't try again once the table exists.
  Frames(3);
  EXPECT_EQ(label->text, "Настройки?");
}

TEST_F(TranslateUITest, BindingRunsOnceAndDoesNotFollowChanges) {
  TranslateTex::InitializationRun();
  bh::Text* label = Bound(9);
  Frames(1);
  ASSERT_EQ(label->text, "Play");
  // A binding that wrote its text every frame would turn this back into "Play".
  label->text = "changed";
  Frames(2);
  EXPECT_EQ(label->text, "changed");
}

TEST_F(TranslateUITest, IdOutsideTheTableKeepsAuthoredTextAndLogs) {
  TranslateTex::InitializationRun();
  // Has to exist before the frame runs, since the bindings log when they start.
  bh::LogCapture log;
  // The last id is 100, so 101 is the first one past the end, and -1 covers the other side.
  bh::Text* label = Bound(101);
  bh::Text* negative = Bound(-1);
  Frames(1);
  EXPECT_EQ(label->text, "authored");
  EXPECT_EQ(negative->text, "authored");
  EXPECT_FALSE(log.lines().empty());
}

TEST_F(TranslateUITest, SecondTableBindings) {
  auto* tables = engine->CreateGameObject("Tables");
  tables->AddComponent<Translate>();
  // Lets the table be built before the bindings are added, so that they find it when they start.
  Frames(1);
  bh::Text* caught = Bound2(0, false);
  bh::Text* empty = Bound2(13, true);
  bh::Text* title = Bound2(2, true);
  Frames(1);
  EXPECT_EQ(caught->text, "Caught");
  // A filler row is copied like any other text; the binding doesn't treat it as missing.
  EXPECT_EQ(empty->text, "empty");
  EXPECT_EQ(title->text, "Blue Hunt");
}

TEST_F(TranslateUITest, SecondTablePicksTheLabelOfTheRightKind) {
  auto* tables = engine->CreateGameObject("Tables");
  tables->AddComponent<Translate>();
  Frames(1);
  // A world text counts as the rich-text label.
  auto* world = engine->CreateGameObject("World");
  auto* mesh = world->AddComponent<bh::TextMesh>();
  mesh->text = "authored";
  auto* b = world->AddComponent<TranslateUI2>();
  b->_IDTranslate = 0;
  b->RichText = true;
  // With a plain and a rich label on one object, RichText picks between them.
  bh::Text* plain = Label("plain", false);
  auto* rich = plain->gameObject()->AddComponent<bh::Text>();
  rich->text = "rich";
  rich->richText = true;
  auto* b2 = plain->gameObject()->AddComponent<TranslateUI2>();
  b2->_IDTranslate = 2;
  b2->RichText = true;
  Frames(1);
  EXPECT_EQ(mesh->text, "Caught");
  EXPECT_EQ(rich->text, "Blue Hunt");
  // The plain label was added first, so a binding that took the first label it found would have
  // changed this one.
  EXPECT_EQ(plain->text, "plain");
}

TEST_F(TranslateUITest, SecondTableBindingBeforeTheBuildDoesNothing) {
  // Row 0 would read "Caught" if the table had been built; the authored text shows that it was
  // not.
  bh::Text* label = Bound2(0, false);
  Frames(1);
  EXPECT_EQ(label->text, "authored");
}

TEST_F(TranslateUITest, EveryLanguageShapesWithTheBuiltInFont) {
  // The labels' font must cover every script of the table (Cyrillic, Arabic, CJK...).
  const char* languages[] = {"English", "German", "Russian", "French", "Spanish", "Portuguese",
                             "Turkish", "Chinese", "Japanese", "Korean", "Arabic"};
  for (const char* language : languages) {
    SCOPED_TRACE(language);
    bh::SharedState::ResetAll();
    StaticS::_Language = language;
    TranslateTex::InitializationRun();
    for (int id = 0; id < 38; ++id) {
      bh::Text* label = Label("");
      label->text = TranslateTex::_TranslateTex[id];
      const auto& layout = label->Layout(400);
      EXPECT_EQ(layout.missingGlyphs, 0) << "id " << id;
      // A layout with no glyphs at all would also report none missing, so both checks are needed.
      EXPECT_FALSE(layout.glyphs.empty()) << "id " << id;
      // Eleven languages times 38 ids make 418 labels, which would otherwise pile up on the
      // canvas.
      engine->Destroy(label->gameObject());
    }
    Frames(1);
  }
}

}  // namespace
