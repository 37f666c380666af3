/*
 * Checks the speaking and idling characters by stepping an engine and comparing what appears,
 * when, and for how long. The dialog tests enter the trigger by hand and read the bubbles and
 * lifetimes gathered by the fixture; the talker tests fill in a NolliSay and then look at the
 * messages under its character. Timing is tested by stopping shortly before and after a moment, so
 * the waits add up and their order matters. The last test compares the animation phase of four
 * idlers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DialogTestSupport.h"
#include "characters/NolliSay.h"
#include "characters/Noobasik.h"
#include "characters/RandomAnimation.h"
#include "characters/TraderJames.h"
#include "messages/Message3D.h"
#include "platform/core/Engine.h"
#include "platform/render/Animator.h"
#include "platform/ui/TextMesh.h"

namespace bh::test {
namespace {

// ---- the two fixed dialogs ----

class ScriptedDialogTest : public DialogTest {};

// In the table the trader answers task 0 only, the keeper tasks 0 and 7, and neither answers -1.
// The state is read straight after the trigger with no frame between, so a dialog has to start
// inside OnTriggerEnter. Removing the character must leave Released() true even when its dialog
// was under way.
TEST_F(ScriptedDialogTest, EachRunsOnlyForItsTask) {
  struct Case {
    bool trader;
    int task;
    bool starts;
  };
  const Case cases[] = {{true, 0, true},   {true, 1, false},  {true, -1, false},
                        {false, 0, true},  {false, 7, true},  {false, -1, false}};
  for (const Case& c : cases) {
    StaticS::_TaskCurrentID = c.task;
    // The cast gives both branches of the conditional one type; pointers to two different derived
    // classes have none in common.
    Dialogs* d = c.trader ? static_cast<Dialogs*>(Dialog<TraderJames>()) : Dialog<Noobasik>();
    d->OnTriggerEnter(PlayerCollider());
    EXPECT_EQ(d->_StateDialog == Dialogs::kStarted, c.starts) << (c.trader ? "trader" : "keeper") << " task " << c.task;
    Remove(d->gameObject());
    Frames(1);
    EXPECT_TRUE(Released());
  }
}

// Each line starts when the one before it has run out: the trader's 3 + 3 + 5 + 5 seconds give
// starts at 0, 3, 6 and 11 and the end at 16. Changing one duration therefore moves the later
// starts and the end as well.
TEST_F(ScriptedDialogTest, LinesSidesAndEndAsScripted) {
  struct Expect {
    double start, shown;
    bool left;
    int id;
  };
  struct Case {
    bool trader;
    std::vector<Expect> lines;
    double end;
  };
  const Case cases[] = {
      {true, {{0, 3, true, 1}, {3, 3, false, 1}, {6, 5, true, 2}, {11, 5, false, 3}}, 16},
      {false, {{0, 3, false, 1}, {3, 3, true, 1}, {6, 4, false, 4}}, 10},
  };
  for (const Case& c : cases) {
    bubbles.clear();
    lifetimes.clear();
    Dialogs* d = c.trader ? static_cast<Dialogs*>(Dialog<TraderJames>()) : Dialog<Noobasik>();
    const double t0 = engine->time().time;
    d->OnTriggerEnter(PlayerCollider());
    // The two runs bracket the end: for the trader the dialog still holds at 15.9 s and has let go
    // at 16.1 s.
    Run(c.end - 0.1);
    EXPECT_TRUE(Frozen()) << "trader " << c.trader;
    Run(0.2);
    EXPECT_TRUE(Released()) << "trader " << c.trader;
    // Stops here on a wrong count, since the loop indexes the bubbles by the table's length.
    ASSERT_EQ(bubbles.size(), c.lines.size());
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      const Expect& e = c.lines[i];
      EXPECT_NEAR(bubbles[i].at - t0, e.start, 0.02) << "trader " << c.trader << " line " << i;
      EXPECT_NEAR(lifetimes[i], e.shown, 0.02) << "trader " << c.trader << " line " << i;
      EXPECT_EQ(bubbles[i].left, e.left) << "trader " << c.trader << " line " << i;
      EXPECT_EQ(bubbles[i].text, Translate::_Translate[e.id]) << "trader " << c.trader << " line " << i;
    }
    Run(2);  // the last bubble floats away
  }
}

// ---- the talker ----

class NolliSayTest : public DialogTest {
 protected:
  // The fields are set before the caller steps the first frame, so the component starts with them
  // in place. On a missing template or component it returns null and leaves character unset.
  NolliSay* Talker(std::vector<int> ids, float start) {
    GameObject* o = engine->Instantiate("Characters/NolliSay", vec3(3, 0, 3));
    auto* n = o ? o->GetComponent<NolliSay>() : nullptr;
    if (!n) return nullptr;
    n->_idTranslate = std::move(ids);
    n->_timerStart = start;
    character = o;
    return n;
  }
  // A message without a text mesh still adds an entry, so the size is the number of messages
  // present.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (Message3D* m : character->GetComponentsInChildren<Message3D>())
      out.push_back(m->_textMesh ? m->_textMesh->text : "");
    return out;
  }
  Ref<GameObject> character;
};

// With a delay of 2 s the lines come at 2, 6 and 10 s and the end at 2 + 3 * 4 = 14 s. Comparing
// the whole list with a single text also proves that the old line is gone once the next one shows.
TEST_F(NolliSayTest, ThreeLinesEveryFourSecondsAfterTheDelayThenStops) {
  Ref<NolliSay> n = Talker({10, 11, 12}, 2);
  ASSERT_TRUE(n);
  Frames(1);  // starts
  Seconds(1.95);
  EXPECT_TRUE(Texts().empty());
  Seconds(0.1);
  EXPECT_EQ(Texts(), std::vector<std::string>{Translate::_Translate[10]});
  Seconds(3.9);
  EXPECT_EQ(Texts().size(), 1u) << "each line stays 4 s";
  Seconds(0.1);
  EXPECT_EQ(Texts(), std::vector<std::string>{Translate::_Translate[11]});
  Seconds(4);
  EXPECT_EQ(Texts(), std::vector<std::string>{Translate::_Translate[12]});
  for (Message3D* m : character->GetComponentsInChildren<Message3D>()) {
    EXPECT_EQ(m->transform()->localPosition(), vec3(0, NolliSay::kTextHeight, 0));
    EXPECT_EQ(m->_rotateGameObject.Get(), player->_cameraR->gameObject()) << "turned to the scene's camera";
  }
  Seconds(3.9);
  EXPECT_TRUE(n) << "still talking just before 14 s";
  Seconds(0.2);
  EXPECT_FALSE(n) << "the talking ends at 14 s";
  ASSERT_TRUE(character) << "the character stays";
  EXPECT_TRUE(character->GetComponentInChildren<SkinnedMeshRenderer>());
  EXPECT_TRUE(Texts().empty());
}

// No lines means no talking time, so the end falls on the start delay: the component is there at
// about 0.98 s and gone at 1.02 s. The animator is read from the character, which outlives it.
TEST_F(NolliSayTest, NoLinesSetsAnimationAndOneFaceThenStopsAtOnce) {
  Ref<NolliSay> n = Talker({}, 1);
  ASSERT_TRUE(n);
  Frames(1);
  Seconds(0.98);
  EXPECT_EQ(n->AnimT2, "");
  Seconds(0.04);
  EXPECT_FALSE(n);
  Animator* a = character->GetComponentInChildren<Animator>();
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->GetBool("waving"));
  EXPECT_TRUE(Texts().empty());
}

TEST_F(NolliSayTest, FaceChangesEveryTwoToFourTenthsOnAllThreeSlots) {
  Ref<NolliSay> n = Talker({10}, 0.5);
  ASSERT_TRUE(n);
  auto* smr = n->_SkinnedMeshRenderer.Get();
  ASSERT_TRUE(smr);
  ASSERT_GE(n->_Material.size(), 2u) << "a talker has face variants";
  std::vector<double> changes;
  float last = n->_TimeSay;
  bool variety = false;
  std::shared_ptr<Material> first;
  for (int i = 0; i < 60 * 3; ++i) {
    Frames(1);
    // _TimeSay counts down between faces, so a rise since the last frame means that a new wait was
    // drawn.
    if (n->_TimeSay > last) {
      changes.push_back(engine->time().time);
      EXPECT_GE(n->_TimeSay, NolliSay::kFaceMin);
      EXPECT_LE(n->_TimeSay, NolliSay::kFaceMax);
      const auto& mats = smr->materials();
      ASSERT_EQ(mats.size(), 3u);
      EXPECT_TRUE(mats[0] == mats[1] && mats[1] == mats[2]);
      EXPECT_NE(std::find(n->_Material.begin(), n->_Material.end(), mats[0]), n->_Material.end());
      if (!first) first = mats[0];
      else if (mats[0] != first) variety = true;
    }
    last = n->_TimeSay;
  }
  // Seven is what the longest waits still allow: a first change at 0.5 s and one every 0.4 s after
  // it put the seventh at 2.9 s, inside the 3 s watched.
  ASSERT_GE(changes.size(), 7u);
  for (std::size_t i = 1; i < changes.size(); ++i) {
    EXPECT_GE(changes[i] - changes[i - 1], NolliSay::kFaceMin - 0.02) << i;
    EXPECT_LE(changes[i] - changes[i - 1], NolliSay::kFaceMax + 0.02) << i;
  }
  EXPECT_TRUE(variety) << "the face really changes";
}

TEST_F(NolliSayTest, LinesInTheTableLanguage) {
  StaticS::_Language = "Japanese";
  Translate::_TranslateLoad();
  Ref<NolliSay> n = Talker({10, 500}, 0);
  Frames(1);
  Frames(2);
  EXPECT_EQ(Texts(), std::vector<std::string>{"しっ！青いモンスターは\n大広間にいる。"});
  Seconds(4.1);
  EXPECT_TRUE(Texts().empty()) << "a line outside the table shows nothing";
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& l) { return l.find("outside the text table") != std::string::npos; }),
            1);
}

// ---- idlers ----

class RandomAnimationTest : public EngineTest {};

// A group by the lobby's sign: each idler's idle starts at its own random point.
TEST_F(RandomAnimationTest, IdlersOnTheSameStateStartAtDifferentPointsOfTheCycle) {
  std::vector<float> starts;
  for (int k = 0; k < 4; ++k) {
    GameObject* o = engine->Instantiate(k % 2 ? "Characters/Idler1" : "Characters/Idler0", vec3(2.0f * k, 0, 0));
    ASSERT_TRUE(o);
    // Each idler gets exactly one frame before its time is read, so all four are equally old and a
    // difference comes from the random start, not from the order of creation.
    Frames(1);
    auto* r = o->GetComponentInChildren<RandomAnimation>();
    ASSERT_TRUE(r && r->_Animator);
    EXPECT_EQ(r->_Animator->currentStateName(), "idle");
    starts.push_back(r->_Animator->normalizedTime());
  }
  for (float t : starts) {
    EXPECT_GE(t, 0);
    // The limit lies above 1 because the frame already played can carry a start near the end of
    // the cycle past it.
    EXPECT_LT(t, 1.1f);
  }
  auto [lo, hi] = std::minmax_element(starts.begin(), starts.end());
  EXPECT_GT(*hi - *lo, 0.1f) << "not in step";
}

}  // namespace
}  // namespace bh::test
