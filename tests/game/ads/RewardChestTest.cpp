/*
 * Sends a tagged walker into the reward chest, presses the buttons of the panel that opens, and
 * checks the offer, the coins and what becomes of the chest. The chest stands at the origin and
 * walkers are parked ten units away, so contact starts with Touch. Tests that need ads build the
 * manager first, then call Touch, then Press, which relies on exactly one open panel. RewardNumber
 * and the money are static, and the tests count on both starting at zero.
 */
#include "AdsTestSupport.h"
#include "ads/CanvasReward.h"
#include "ads/ChestADmoney.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace bh::test {
namespace {

class RewardChestTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    chest = engine->Instantiate("Objects/ChestADmoney", vec3(0, 0, 0));
    ASSERT_NE(chest, nullptr);
    player = Walker("Player", "Player");
  }
  GameObject* Walker(const std::string& name, const std::string& tag) {
    GameObject* g = engine->CreateGameObject(name);
    g->SetTag(tag);
    g->transform()->SetPosition(vec3(0, 1, -10));
    g->AddComponent<BoxCollider>()->size = vec3(0.6f, 1.8f, 0.6f);
    return g;
  }
  // Three frames at the chest and three away let the contact begin and end, so that a second call
  // counts as a new visit.
  void Touch(GameObject* who) {
    who->transform()->SetPosition(vec3(0, 1, 0));
    Frames(3);
    who->transform()->SetPosition(vec3(0, 1, -10));
    Frames(3);
  }
  // Null means no panel or more than one, so a non-null result also proves that the panel is the
  // single one.
  CanvasReward* Panel() {
    auto panels = engine->FindObjectsOfType<CanvasReward>();
    return panels.size() == 1 ? panels[0] : nullptr;
  }
  void Press(const std::string& button) {
    CanvasReward* p = Panel();
    ASSERT_NE(p, nullptr);
    for (Button* b : p->gameObject()->GetComponentsInChildren<Button>())
      if (b->gameObject()->name() == button) return b->Click();
    FAIL() << "no button " << button;
  }
  GameObject* chest = nullptr;
  GameObject* player = nullptr;
};

TEST_F(RewardChestTest, PlayerOpensOneOfferWithTheCoinReward) {
  Touch(player);
  CanvasReward* panel = Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(ADSNolli::RewardNumber, 1);
  EXPECT_EQ(ADSNolli::RewardDesc, "+30 Coins");
  EXPECT_EQ(panel->_Description->text, "Watch the video to get rewarded! +30 Coins");
  EXPECT_EQ(panel->_GameObject.Get(), chest);
  EXPECT_EQ(chest->GetComponent<ChestADmoney>()->_messageReward.Get(), panel);
  Touch(player);  // while it is open, no second panel
  EXPECT_EQ(engine->FindObjectsOfType<CanvasReward>().size(), 1u);
}

TEST_F(RewardChestTest, OthersDoNotOpenIt) {
  Touch(Walker("Bot", "Untagged"));
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_EQ(ADSNolli::RewardNumber, 0);
}

TEST_F(RewardChestTest, ClosingKeepsTheChestForAnotherTry) {
  Touch(player);
  Press("Close");
  Frames(1);
  EXPECT_EQ(Panel(), nullptr);
  ASSERT_NE(engine->Find("ChestADmoney"), nullptr);
  Touch(player);
  EXPECT_NE(Panel(), nullptr);
}

TEST_F(RewardChestTest, TakingTheOfferOfflineRemovesTheChestAndPaysNothing) {
  Offline();
  ProbedManager({.reward = true});
  Touch(player);
  Press("Watch");
  Frames(1);
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_EQ(engine->Find("ChestADmoney"), nullptr);
  EXPECT_EQ(CountActive("RewardNO"), 0);
  EXPECT_EQ(CountActive("Load"), 0);
  // Two seconds outlast the 0.05 second latency and the 0.5 second reward time, so a late payment
  // would still be caught.
  Seconds(2);
  EXPECT_EQ(StaticS::_Money, 0);
}

TEST_F(RewardChestTest, TakingTheOfferWithNoVideoShowsTheNotice) {
  engine->settings().Set("ad_fill_rate", 0.0);
  ReadyManager({.reward = true});
  Touch(player);
  Press("Watch");
  Frames(1);
  EXPECT_EQ(engine->Find("ChestADmoney"), nullptr);
  EXPECT_EQ(CountActive("RewardNO"), 1);
}

TEST_F(RewardChestTest, WatchedOfferPaysThirtyAndTheChestIsGone) {
  ADSNolli* m = ReadyManager({.reward = true});
  (void)m;
  Touch(player);
  Press("Watch");
  ASSERT_TRUE(FramesUntilFrame([&] { return network().showing() != nullptr; }));
  // The chest goes when the offer is taken, while the coins wait for the video to be watched and
  // closed.
  EXPECT_EQ(engine->Find("ChestADmoney"), nullptr);
  ASSERT_TRUE(FramesUntilFrame([&] { return network().rewardEarned(); }));
  Frames(2);
  ClosePlayingAd();
  Frames(2);
  EXPECT_EQ(StaticS::_Money, 30);
}

}  // namespace
}  // namespace bh::test
