/*
 * Checks what the player sees and hears of its condition: the lost-life window, screen overlays,
 * the lives counter, footsteps and the damage relay. The timed parts are sampled just before and
 * just after the moment they should change. State is passed through StaticS and events, so most
 * tests set a static value and then run frames or raise the event.
 */
#include "PlayerTestSupport.h"
#include "characters/Bots.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/CanvasLifeMinus.h"
#include "player/Damage.h"
#include "player/FxBlackWhite.h"
#include "player/Lifes.h"
#include "player/ModelSounds.h"
#include "state/PrefabS.h"

namespace bh::test {
namespace {

class VitalsTest : public PlayerTest {
 protected:
  // Objects on their way out are not counted, so a window closed a moment ago gives 0.
  int Named(const std::string& name) {
    int n = 0;
    for (auto& o : engine->objects())
      if (o->name() == name && !o->IsDestroying()) ++n;
    return n;
  }
};

TEST_F(VitalsTest, LifeLostWindowShowsTheOldCountThenTheNew) {
  World();
  // The stored count is already the lowered one: with 2 stored, the window first shows 2 + 1 = 3
  // and drops to 2 after about two seconds.
  StaticS::_Lifes = 2;
  StaticS::_StatePlayer = "dead";
  GameObject* w = engine->Instantiate("UI/CanvasLifeMinus");
  Frames(1);
  auto* win = w->GetComponent<CanvasLifeMinus>();
  EXPECT_EQ(win->_Text->text, "3");
  EXPECT_TRUE(win->_Heart->activeSelf());
  EXPECT_FALSE(win->_HeartDestroy->activeSelf());
  EXPECT_FALSE(win->_ButtonOk->activeSelf());
  EXPECT_EQ(Named("CanvasFxBlackWhite"), 1);
  Seconds(1.9);
  EXPECT_EQ(win->_Text->text, "3");
  Seconds(0.2);
  EXPECT_EQ(win->_Text->text, "2");
  EXPECT_FALSE(win->_Heart->activeSelf());
  EXPECT_TRUE(win->_HeartDestroy->activeSelf());
  EXPECT_TRUE(win->_ButtonOk->activeSelf());
  win->_CloseWindow();
  Frames(1);
  EXPECT_EQ(StaticS::_StatePlayer, "normal");
  EXPECT_EQ(Named("CanvasLifeMinus"), 0);
}

TEST_F(VitalsTest, FadeOverlayFadesInASecondAndGoesAboutASecondLater) {
  GameObject* o = engine->Instantiate("UI/CanvasFxBlackWhite");
  auto* fx = o->GetComponent<FxBlackWhite>();
  // The reference turns false once the object is destroyed, which makes the end of the overlay
  // testable.
  Ref<GameObject> ref(o);
  Seconds(0.5, 0.01f);
  EXPECT_NEAR(fx->image->color.a, 0.5f, 0.02f);
  Seconds(0.49, 0.01f);
  EXPECT_GT(fx->image->color.a, 0);
  Seconds(0.9, 0.01f);
  EXPECT_TRUE(ref) << "still there just before two seconds";
  Seconds(0.2, 0.01f);
  EXPECT_FALSE(ref);
}

TEST_F(VitalsTest, BloodOverlayLastsThreeSeconds) {
  Ref<GameObject> o(engine->Instantiate("UI/CanvasBlood"));
  Seconds(2.9);
  EXPECT_TRUE(o);
  Seconds(0.2);
  EXPECT_FALSE(o);
}

TEST_F(VitalsTest, CounterShowsLivesAtStartAndOnEachEvent) {
  World();
  StaticS::_Lifes = 4;
  GameObject* label = Build({{"name", "Lives"}, {"components", {{{"type", "Text"}}, {{"type", "Lifes"}}}}});
  // Wired before the first frame, because the label is filled in when the component starts.
  label->GetComponent<Lifes>()->_text = label->GetComponent<Text>();
  Frames(1);
  EXPECT_EQ(label->GetComponent<Text>()->text, "4");
  StaticS::_Lifes = 1;
  Frames(1);
  EXPECT_EQ(label->GetComponent<Text>()->text, "4") << "no polling";
  EventManager::TriggerEvent("changeLifes");
  // No frame runs in between: the listener updates the text inside TriggerEvent.
  EXPECT_EQ(label->GetComponent<Text>()->text, "1");
}

TEST_F(VitalsTest, FootstepsCycleThroughTheFourSounds) {
  World();
  engine->CreateGameObject("Loader")->AddComponent<PrefabS>();
  GameObject* model = engine->CreateGameObject("Model");
  auto* s = model->AddComponent<ModelSounds>();
  Frames(1);
  ASSERT_GE(s->_nextStep, 0);
  ASSERT_LT(s->_nextStep, 4);
  std::vector<std::string> expected;
  int n = s->_nextStep;
  // The starting index varies, so the expectation is computed from it. Six steps force a wrap:
  // from 2 the sounds are 3, 0, 1, 2, 3, 0.
  for (int i = 0; i < 6; ++i) {
    n = (n + 1) % 4;
    expected.push_back("step" + std::to_string(n));
    s->_Step();
    EXPECT_EQ(s->_nextStep, n);
    Frames(1);
  }
  std::vector<std::string> spawned;
  // Relies on objects being listed in creation order and on the step objects still existing after
  // six frames.
  for (auto& o : engine->objects())
    if (o->name().rfind("step", 0) == 0) spawned.push_back(o->name());
  EXPECT_EQ(spawned, expected);
}

TEST_F(VitalsTest, DamageRelayReachesOnlyDamageableTargets) {
  World();
  GameObject* bot = Build({{"name", "Bot"}, {"components", {{{"type", "Bots"}, {"fields", {{"_valueLifes", 5}}}}}}});
  GameObject* crate = Build({{"name", "Crate"}});
  auto* relay = engine->CreateGameObject("Hit")->AddComponent<Damage>();
  relay->_GameObject = crate;
  relay->_SetDamage(3);  // nothing to hurt: nothing happens
  relay->_GameObject = bot;
  relay->_SetDamage(3.7f);
  // The fraction is dropped from the damage: 5 - 3 = 2. Rounding 3.7 up to 4 would leave 1.
  EXPECT_EQ(bot->GetComponent<Bots>()->_valueLifes, 2);
}

}  // namespace
}  // namespace bh::test
