/*
 * Checks the scene change from the call to the load: the overlay comes up at once, two seconds of
 * game time pass, then the scene is replaced. The fixture starts each test in "Empty" with a fresh
 * owner component and notes the load count. Tests start a change on that owner, advance the engine
 * by fixed steps and look at the overlay, the count and the owner. One last test runs without the
 * fixture, because it needs a process with no engine.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "state/LoadingOverlay.h"
#include "state/OverlayCanvas.h"
#include "state/SceneChange.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "state/PrefabS.h"
#include "state/StaticS.h"
#include "state/sound3D.h"

namespace {

using bh::test::kDt;

// Any component can own a scene change.
class Changer : public bh::Component {};

class SceneChangeTest : public bh::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(engine->LoadSceneNow("Empty"));
    loadsBefore = engine->sceneLoadCount();
    owner = engine->CreateGameObject("Owner")->AddComponent<Changer>();
    // The backpack is static and outlives the engine of a test, so it is cleared on both sides to
    // keep items from leaking between tests.
    StaticS::_BackPack.clear();
  }
  void TearDown() override {
    StaticS::_BackPack.clear();
    EngineTest::TearDown();
  }
  // Compares load counts because most changes here go from "Empty" to "Empty", where the scene
  // name could not show that a load happened.
  bool Loaded() const { return engine->sceneLoadCount() > loadsBefore; }
  bh::GameObject* Overlay() const { return engine->Find(LoadingOverlay::kName); }
  int loadsBefore = 0;
  // Turns false once its object is destroyed, which is how a test sees that the load took the
  // owner with it.
  bh::Ref<Changer> owner;
};

TEST_F(SceneChangeTest, OverlayThenTwoSecondsThenTheScene) {
  SceneChange::_LoadScene(*owner, "Empty");
  // The overlay is up at once, before any frame.
  EXPECT_NE(Overlay(), nullptr);
  // 1.95 s and then 0.1 s more bracket the two-second wait: nothing may load by the first mark,
  // and the load must be done by 2.05 s.
  Seconds(1.95, kDt);
  EXPECT_FALSE(Loaded());
  EXPECT_NE(Overlay(), nullptr);
  Seconds(0.1, kDt);
  EXPECT_TRUE(Loaded());
  EXPECT_EQ(engine->sceneName(), "Empty");
  // The new scene replaced everything, the overlay and the owner included.
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_FALSE(owner);
}

// With timeScale 0, five seconds of frames must not use up any of the wait. Once the scale is back
// at 1 the full two seconds still have to pass, so 2.1 s is enough to see the load.
TEST_F(SceneChangeTest, TheWaitIsInGameTime) {
  engine->time().timeScale = 0;
  SceneChange::_LoadScene(*owner, "Empty");
  Seconds(5, kDt);
  EXPECT_FALSE(Loaded());
  engine->time().timeScale = 1;
  Seconds(2.1, kDt);
  EXPECT_TRUE(Loaded());
}

TEST_F(SceneChangeTest, LoadingOverlayLooksAsItShould) {
  struct Case {
    bh::GameObject* overlay;
    const char* name;
  };
  // The two overlays come from different calls and differ in name only; the loop holds both to the
  // same look.
  const Case cases[] = {{LoadingOverlay::Create(), "LoadADS"},
                        {StaticS::_CreateLoadingGameObject(), "Loadings"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.overlay, nullptr);
    EXPECT_EQ(c.overlay->name(), c.name);
    auto* canvas = c.overlay->GetComponent<bh::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, 99);
    auto* black = c.overlay->GetComponent<bh::Image>();
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(black->color, bh::vec4(0, 0, 0, 1));
    EXPECT_TRUE(black->raycastTarget);
    ASSERT_EQ(c.overlay->transform()->childCount(), 1);
    auto* label = c.overlay->transform()->GetChild(0)->gameObject()->GetComponent<bh::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Loading...");
    EXPECT_EQ(label->font, "Arial.ttf");
    EXPECT_EQ(label->fontSize, 24);
    EXPECT_EQ(label->alignment, bh::TextAnchor::MiddleCenter);
    EXPECT_FALSE(label->wrap);
    // The label is laid out in the middle of the screen.
    bh::UiRect box = label->rectTransform()->screenRect();
    bh::vec2 screen = engine->screenSize();
    EXPECT_NEAR(box.center().x, screen.x / 2, 1);
    EXPECT_NEAR(box.center().y, screen.y / 2, 1);
    // Lays the text out at the width of its own box and expects the font to have a glyph for every
    // character.
    EXPECT_EQ(label->Layout(box.size().x).missingGlyphs, 0);
  }
  StaticS::_CreateLoading();
  EXPECT_NE(Overlay(), nullptr);
}

TEST_F(SceneChangeTest, OverlayTakesEveryTap) {
  auto* canvasObj = engine->CreateGameObject("SceneCanvas");
  canvasObj->AddComponent<bh::Canvas>();
  auto* buttonObj = engine->CreateGameObject("Play", canvasObj->transform());
  buttonObj->AddComponent<bh::RectTransform>()->Stretch();
  buttonObj->AddComponent<bh::Image>();
  auto* button = buttonObj->AddComponent<bh::Button>();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  auto* ui = engine->GetSystem<bh::UiSystem>();
  ASSERT_NE(ui, nullptr);
  bh::vec2 centre = engine->screenSize() * 0.5f;
  Frames(1, kDt);
  ui->HandleTap(centre);
  // Proves that the button does react at this point while nothing covers it. Without this, the
  // unchanged count at the end could just mean that the taps never reached it.
  ASSERT_EQ(clicks, 1);

  SceneChange::_LoadScene(*owner, "Empty");
  Frames(1, kDt);
  // Taps the centre and two points 5 units in from opposite corners. Each must be reported as
  // handled, yet the button below, stretched over the whole canvas, must not count another click.
  for (bh::vec2 p : {centre, bh::vec2(5, 5), engine->screenSize() - bh::vec2(5)}) {
    EXPECT_TRUE(ui->HandleTap(p));
  }
  EXPECT_EQ(clicks, 1);
}

TEST_F(SceneChangeTest, VariantStepsRunBeforeAndAfterTheOverlay) {
  std::vector<std::string> order;
  SceneChangeSteps steps;
  steps.before = [&] { order.push_back(Overlay() ? "before with overlay" : "before"); };
  steps.after = [&] { order.push_back(Overlay() ? "after" : "after without overlay"); };
  SceneChange::_LoadScene(*owner, "Empty", steps);
  // Both steps have run by the time the call returns, the first without an overlay and the second
  // with it. The size check after the load shows that neither ran again.
  EXPECT_EQ(order, (std::vector<std::string>{"before", "after"}));
  Seconds(2.1, kDt);
  EXPECT_EQ(order.size(), 2u);
  EXPECT_TRUE(Loaded());

  // The after-step helper, as used for an interstitial request.
  loadsBefore = engine->sceneLoadCount();
  // The load above destroyed the first owner, so the second change needs a new one to run on.
  owner = engine->CreateGameObject("Owner")->AddComponent<Changer>();
  int requests = 0;
  bool overlayWasUp = false;
  SceneChange::_LoadScene(*owner, "Empty", SceneChange::After([&] {
                            ++requests;
                            overlayWasUp = Overlay() != nullptr;
                          }));
  EXPECT_EQ(requests, 1);
  EXPECT_TRUE(overlayWasUp);
}

TEST_F(SceneChangeTest, EmptyBackpackVariant) {
  StaticS::_BackPack.push_back(BackPacks{"key_blue", 1});
  StaticS::_BackPack.push_back(BackPacks{"glock_17", 2});
  SceneChange::_LoadScene(*owner, "Empty", SceneChange::EmptyBackpackFirst());
  // Checked before any frame runs: the backpack is emptied within the call, not when the new scene
  // arrives.
  EXPECT_TRUE(StaticS::_BackPack.empty());
  Seconds(2.1, kDt);
  EXPECT_TRUE(Loaded());
}

// Needs a PrefabS instance, which is why a loader object is made and given a frame first. The
// owner is moved off the origin so that the sound's position can only match if it was taken from
// the owner.
TEST_F(SceneChangeTest, ClickVariantPlaysTheClickAtTheOwner) {
  engine->CreateGameObject("Loader")->AddComponent<PrefabS>();
  owner->transform()->SetPosition({3, 0, 4});
  Frames(1, kDt);
  ASSERT_TRUE(PrefabS::instance);
  SceneChange::_LoadScene(*owner, "Empty", SceneChange::ClickFirst(*owner));
  Frames(3, kDt);
  auto sounds = engine->FindObjectsOfType<sound3D>();
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0]->transform()->position(), bh::vec3(3, 0, 4));
  Seconds(2.1, kDt);
  EXPECT_TRUE(Loaded());
}

// No PrefabS exists here, so the click cannot play. The log must name the sound's path, and the
// change must go ahead regardless.
TEST_F(SceneChangeTest, ClickVariantWithoutALoaderStillChangesScene) {
  bh::LogCapture log;
  SceneChange::_LoadScene(*owner, "Empty", SceneChange::ClickFirst(*owner));
  EXPECT_TRUE(log.Contains("Sounds/Standart/click"));
  Seconds(2.1, kDt);
  EXPECT_TRUE(Loaded());
}

// The owner dies one second into the wait. Two more seconds take the total to three, past the
// point of loading, and still nothing may load.
TEST_F(SceneChangeTest, EndsWithItsOwner) {
  SceneChange::_LoadScene(*owner, "Empty");
  Seconds(1, kDt);
  engine->Destroy(owner->gameObject());
  Seconds(2, kDt);
  EXPECT_FALSE(Loaded());
}

// A failed load leaves the count as it was and the old scene in place, and the log names the scene
// that was asked for.
TEST_F(SceneChangeTest, AMissingSceneKeepsTheCurrentOne) {
  bh::LogCapture log;
  SceneChange::_LoadScene(*owner, "NoSuchScene");
  Seconds(2.1, kDt);
  EXPECT_FALSE(Loaded());
  EXPECT_EQ(engine->sceneName(), "Empty");
  EXPECT_TRUE(log.Contains("NoSuchScene"));
}

TEST_F(SceneChangeTest, AwaitedInsideAnotherSequence) {
  bool after = false;
  // The lambda stays in a named local because the coroutine reaches its captures through that
  // object, which must live until the sequence has resumed and set the flag.
  auto outer = [&]() -> bh::Coroutine {
    co_await SceneChange::Run("Empty");
    after = true;
  };
  owner->StartCoroutine(outer());
  // No frame has run yet, so StartCoroutine must have carried the outer sequence into Run up to
  // its first wait.
  EXPECT_NE(Overlay(), nullptr);
  Seconds(2.1, kDt);
  EXPECT_TRUE(after);
  EXPECT_TRUE(Loaded());
}

// A plain TEST, since the fixture would start an engine. It is skipped if one is already current;
// otherwise Create must return null and log at least one line.
TEST(OverlayCanvasTest, NoEngineNoOverlay) {
  bh::LogCapture log;
  if (bh::Engine::Current()) GTEST_SKIP() << "an engine is running";
  EXPECT_EQ(OverlayCanvas::Create("X", "y"), nullptr);
  EXPECT_FALSE(log.lines().empty());
}

}  // namespace
