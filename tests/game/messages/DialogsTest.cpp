/*
 * Plays whole dialogs in a headless match and checks that the player is always given back control.
 * Entering the trigger freezes the player, moves them to their spot and creates a dialog camera;
 * lines then appear one by one, and the end undoes all of it and switches the trigger object off.
 * Run steps the frames and records the bubbles, so time must pass through it for lines to be
 * counted. Further tests take away the camera, the player, the dialog or the scene midway, since
 * each could leave the controls locked.
 */
#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "messages/AnyDialog.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace bh::test {
namespace {

class AnyDialogTest : public DialogTest {
 protected:
  // Sets the line ids before the trigger is entered, as the dialog starts inside that call.
  AnyDialog* Lines(std::vector<int> ids) {
    AnyDialog* d = Dialog<AnyDialog>();
    d->translateDialogs = std::move(ids);
    return d;
  }
};

TEST_F(AnyDialogTest, ThreeLinesTakeTurnsStartingOnTheRightAndEndAtNineSeconds) {
  AnyDialog* d = Lines({1, 2, 1});
  // Kept as a Ref to the object, so the last check can look at it after the dialog has ended.
  Ref<GameObject> obj = d->gameObject();
  const double t0 = engine->time().time;
  d->OnTriggerEnter(PlayerCollider());
  EXPECT_EQ(d->_StateDialog, Dialogs::kStarted);
  ASSERT_TRUE(d->_CameraDialog);
  EXPECT_EQ(d->_CameraDialog->transform()->position(), vec3(4, 1.7f, 1));
  EXPECT_TRUE(Frozen());
  EXPECT_NEAR(glm::distance(player->transform()->position(), vec3(1, 0.05f, 2)), 0, 1e-4f);

  // Three lines of 3 s end at 9 s. The two runs stop at 8.9 and 9.1 s, one on each side of the
  // end.
  Run(8.9);
  EXPECT_TRUE(Frozen()) << "still talking just before the end";
  Run(0.2);
  ASSERT_EQ(bubbles.size(), 3u);
  const double starts[] = {0, 3, 6};
  const bool lefts[] = {false, true, false};
  const char* texts[] = {"Your cubes have been stolen! Bring them back!", "Blue Hunt",
                         "Your cubes have been stolen! Bring them back!"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(bubbles[i].at - t0, starts[i], 0.02) << "line " << i;
    EXPECT_EQ(bubbles[i].left, lefts[i]) << "line " << i;
    EXPECT_EQ(bubbles[i].text, texts[i]) << "line " << i;
    EXPECT_NEAR(lifetimes[i], 3, 0.02) << "line " << i;
  }
  EXPECT_TRUE(Released());
  EXPECT_FALSE(d->_CameraDialog);
  EXPECT_FALSE(obj->activeSelf()) << "the trigger switches itself off for good";
}

TEST_F(AnyDialogTest, RunsOnceAndOnlyForThePlayer) {
  AnyDialog* d = Lines({1});
  GameObject* stranger = Box("Crate", vec3(5, 0.5f, 5), vec3(1, 1, 1));
  d->OnTriggerEnter(*stranger->GetComponent<Collider>());
  EXPECT_EQ(d->_StateDialog, Dialogs::kNotStarted);
  EXPECT_FALSE(d->_CameraDialog);
  EXPECT_TRUE(Released());

  d->OnTriggerEnter(PlayerCollider());
  // A second entry while the dialog runs must not restart it, or there would be another bubble and
  // another camera. The one camera left at the end is the player's own.
  d->OnTriggerEnter(PlayerCollider());
  Run(5);
  EXPECT_EQ(bubbles.size(), 1u);
  EXPECT_EQ(engine->FindObjectsOfType<Camera>().size(), 1u) << "one dialog camera came and went";
}

TEST_F(AnyDialogTest, NoLinesStartsAndEndsAtOnce) {
  AnyDialog* d = Lines({});
  d->OnTriggerEnter(PlayerCollider());
  // Even with no lines the freeze happens inside the trigger call; the release follows within the
  // next frame.
  EXPECT_TRUE(Frozen());
  Frames(1);
  EXPECT_TRUE(Released());
  EXPECT_FALSE(d->gameObject()->activeSelf());
}

TEST_F(AnyDialogTest, AFreeLineIdReadsEmptyAndOneOutsideTheTableShowsNothingLoggedOnce) {
  // 100 lies in the table but is unused and reads "empty". 101, -1 and 5000 lie outside it: they
  // show no bubble, and all three together log one warning.
  AnyDialog* d = Lines({100, 101, -1, 5000, 1});
  // At one second a line the whole list fits into the six seconds below.
  d->_TimeReplica = 1;
  d->OnTriggerEnter(PlayerCollider());
  Run(6);
  ASSERT_EQ(bubbles.size(), 2u);
  EXPECT_EQ(bubbles[0].text, "empty");
  EXPECT_EQ(bubbles[1].text, "Your cubes have been stolen! Bring them back!");
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& l) { return l.find("outside the text table") != std::string::npos; }),
            1);
  EXPECT_TRUE(Released()) << "a bad line does not cut the dialog short";
}

TEST_F(AnyDialogTest, LinesInTheTableLanguage) {
  StaticS::_Language = "Arabic";
  // The fixture has already loaded the texts for another language, so the table must be loaded
  // again after the change.
  Translate::_TranslateLoad();
  AnyDialog* d = Lines({5, 6});
  d->OnTriggerEnter(PlayerCollider());
  Run(4);
  ASSERT_EQ(bubbles.size(), 2u);
  EXPECT_EQ(bubbles[0].text, "مرحبًا بك في الردهة! ثلاث غرف، ثلاث ألعاب.");
  EXPECT_EQ(bubbles[1].text, "من أين أبدأ؟");
}

// The head shows for the dialog camera and hides again when the view is
// first person at the end.
TEST_F(AnyDialogTest, ShowsThePlayersHeadAndRestoresTheSkin) {
  StaticS::_Device = "desktop";
  Run(4);  // the desktop view settles in first person, head hidden
  auto* smr = player->_Model->GetComponent<SkinnedMeshRenderer>();
  auto* skin = player->_Model->GetComponent<MySkin>();
  ASSERT_EQ(smr->materials().size(), 3u);
  EXPECT_EQ(smr->materials()[2], skin->_hideHead);
  // The counters start after the view has settled, so they see only the events that the dialog
  // itself causes: one to show the head at the start, one to restore the skin at the end.
  auto* show = Count("skinShowHead");
  auto* change = Count("changeMySkin");
  AnyDialog* d = Lines({1});
  d->OnTriggerEnter(PlayerCollider());
  EXPECT_EQ(show->count, 1);
  EXPECT_EQ(change->count, 0);
  EXPECT_NE(smr->materials()[2], skin->_hideHead);
  Run(2);
  EXPECT_NE(smr->materials()[2], skin->_hideHead) << "the view keeps still";
  // Brings the total to 3.1 s, just past the end of the single 3 s line.
  Run(1.1);
  EXPECT_EQ(change->count, 1);
  EXPECT_EQ(smr->materials()[2], skin->_hideHead) << "first person again";
}

// The view still settling when the dialog starts (the desktop first-person
// lock) must not hide the head in the dialog camera's picture.
TEST_F(AnyDialogTest, ViewSettlingAtTheStartDoesNotHideTheHeadMidDialog) {
  StaticS::_Device = "desktop";
  Frames(1);
  // A fresh player: its view locks into first person in the next seconds.
  Remove(player->gameObject());
  Frames(1);
  player = Player(false);
  // Far shorter than the 4 s allowed for settling in the test above, so the first-person lock is
  // still to come when the dialog begins.
  Run(0.6);
  auto* smr = player->_Model->GetComponent<SkinnedMeshRenderer>();
  auto* skin = player->_Model->GetComponent<MySkin>();
  AnyDialog* d = Lines({1, 1});
  d->OnTriggerEnter(PlayerCollider());
  // Two lines last 6 s: at 5 s the dialog camera is still showing, and 1.2 s later control is back
  // with the player.
  Run(5);
  EXPECT_NE(smr->materials()[2], skin->_hideHead);
  Run(1.2);
  EXPECT_EQ(smr->materials()[2], skin->_hideHead) << "first person again after the dialog";
  EXPECT_TRUE(player->_Looking);
}

// Faults that used to leave the player frozen.
TEST_F(AnyDialogTest, CameraGoneMidwayTheDialogStillEndsAndGivesControlBack) {
  AnyDialog* d = Lines({1, 1});
  d->OnTriggerEnter(PlayerCollider());
  Run(1);
  Remove(d->_CameraDialog.Get());
  // Six seconds of lines, one of them already played: the dialog has to reach its normal end
  // without its camera.
  Run(5.1);
  EXPECT_TRUE(Released());
  EXPECT_FALSE(d->gameObject()->activeSelf());
}

TEST_F(AnyDialogTest, PlayerGoneMidwayTheControlsComeBack) {
  AnyDialog* d = Lines({1, 1});
  d->OnTriggerEnter(PlayerCollider());
  Run(1);
  Remove(player->gameObject());
  Run(5.1);
  // Released() reads the player, who no longer exists here, so the controls are checked on their
  // own.
  ASSERT_TRUE(CanvasControll::instance);
  EXPECT_TRUE(CanvasControll::instance->gameObject()->activeSelf());
  EXPECT_FALSE(d->_CameraDialog);
}

TEST_F(AnyDialogTest, DialogRemovedMidwayReleasesThePlayerAtOnce) {
  AnyDialog* d = Lines({1, 1, 1});
  Ref<GameObject> cam;
  d->OnTriggerEnter(PlayerCollider());
  // Taken while the dialog still exists; after its removal the camera could not be reached through
  // it.
  cam = d->_CameraDialog.Get();
  Run(1);
  Remove(d->gameObject());
  Frames(1);
  EXPECT_TRUE(Released());
  EXPECT_FALSE(cam);
  // Passes the 9 s that the three lines would have taken, so a line still waiting to play would
  // show up as a second bubble.
  Run(8);
  EXPECT_EQ(bubbles.size(), 1u) << "no lines after the dialog is gone";
}

TEST_F(AnyDialogTest, SceneChangeMidwayLeavesNothingFrozenInTheNextScene) {
  AnyDialog* d = Lines({1, 1, 1});
  d->OnTriggerEnter(PlayerCollider());
  Run(1);
  ASSERT_TRUE(engine->LoadSceneNow("Empty"));
  World();
  // The old pointer went with the old scene. It has to be replaced before Released() and Run are
  // used again.
  player = Player();
  ASSERT_TRUE(player);
  EXPECT_TRUE(Released());
  // Longer than the 8 s that were left of the old dialog, so a late step of it would have time to
  // disturb the new player.
  Run(10);
  EXPECT_TRUE(Released());
  EXPECT_EQ(bubbles.size(), 1u) << "the old dialog's lines die with it";
  EXPECT_TRUE(engine->FindObjectsOfType<Camera>().size() == 1u) << "only the new player's camera";
}

// The player really walks into the trigger: physics starts the dialog.
TEST_F(AnyDialogTest, WalkingIntoTheTriggerStartsIt) {
  StaticS::_Device = "desktop";
  AnyDialog* d = Lines({1});
  d->gameObject()->transform()->SetPosition({0, 1.2f, 3});
  auto* box = d->gameObject()->AddComponent<BoxCollider>();
  box->isTrigger = true;
  // Centred at height 1.2 and 2.4 tall, the box reaches from the floor to above the player's head,
  // across the way at z 2.5 to 3.5.
  box->size = vec3(4, 2.4f, 1);
  Key(Key::W, true);
  Run(3);
  EXPECT_EQ(d->_StateDialog, Dialogs::kStarted);
  EXPECT_EQ(bubbles.size(), 1u);
}

}  // namespace
}  // namespace bh::test
