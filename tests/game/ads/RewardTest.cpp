/*
 * Follows a rewarded video from request to payment: the coins, the changeMoney event, the message
 * on screen and the cases that pay nothing. CoinListener counts the events, which shows that one
 * grant pays once. The video tests use a ready manager and the ad network, where the grant arrives
 * during the ad and is paid after it closes. Others call GiftNolli directly, without an ad.
 * RewardNumber chooses the reward and must be set before the grant.
 */
#include "AdsTestSupport.h"
#include "ads/RewardTexts.h"
#include "messages/Message.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/EventManager.h"

namespace bh::test {
namespace {

// Stands where the coin display would listen.
class CoinListener : public Component {
 public:
  int events = 0;
  void changeMoney(const std::any&) { ++events; }
};

class RewardTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    engine->CreateGameObject("EventManager")->AddComponent<EventManager>();
    coins = engine->CreateGameObject("Coins")->AddComponent<CoinListener>();
    EventManager::StartListening("changeMoney", coins, &CoinListener::changeMoney);
  }
  int moneyEvents() const { return coins->events; }
  CoinListener* coins = nullptr;
};

TEST_F(RewardTest, GrantedWhilePausedIsPaidOnceOnResume) {
  ADSNolli* m = ReadyManager({.reward = true});
  ASSERT_TRUE(adapter(m)->_GetStateRewardAD());
  ADSNolli::RewardNumber = 1;
  m->_ShowReward();
  ASSERT_TRUE(FramesUntilFrame([&] { return network().showing() != nullptr; }));
  EXPECT_TRUE(m->_AppPause);
  ASSERT_TRUE(FramesUntilFrame([&] { return network().rewardEarned(); }));
  Frames(10);  // the grant arrives while the ad still covers the game
  // The reward is already earned here, but the coins and the event are held back until the ad
  // closes and the pause ends.
  EXPECT_EQ(StaticS::_Money, 0);
  EXPECT_EQ(moneyEvents(), 0);
  ClosePlayingAd();
  EXPECT_FALSE(m->_AppPause);
  Frames(1);
  EXPECT_EQ(StaticS::_Money, 30);
  EXPECT_EQ(moneyEvents(), 1);
  Frames(1);
  auto messages = engine->FindObjectsOfType<Message>();
  ASSERT_EQ(messages.size(), 1u);
  // The message has already run for a frame or two; 0.05 seconds allows three frames at 60 a
  // second.
  EXPECT_NEAR(messages[0]->_TimeLeft, GiftNolli::kMessageSeconds, 0.05);
  ASSERT_TRUE(messages[0]->_textTmp && messages[0]->_Ico && messages[0]->_Ico->sprite);
  EXPECT_EQ(messages[0]->_textTmp->text, "+30 Coins");
  EXPECT_EQ(messages[0]->_Ico->sprite->path, GiftNolli::kCoinIcon);
  Frames(60);
  EXPECT_EQ(StaticS::_Money, 30);
  EXPECT_EQ(moneyEvents(), 1);
}

TEST_F(RewardTest, TwoRewardsPayThirtyEach) {
  ADSNolli* m = ReadyManager({.reward = true});
  ADSNolli::RewardNumber = 1;
  StaticS::_Money = 5;
  WatchRewardedVideo(m);
  Frames(2);
  // Starting from 5 shows that the reward is added, not set: 5 + 30 = 35, and the second video
  // makes 65.
  EXPECT_EQ(StaticS::_Money, 35);
  // The grant loaded the next video.
  ASSERT_TRUE(FramesUntilFrame([&] { return adapter(m)->_GetStateRewardAD(); }));
  WatchRewardedVideo(m);
  Frames(2);
  EXPECT_EQ(StaticS::_Money, 65);
  EXPECT_EQ(moneyEvents(), 2);
  EXPECT_EQ(engine->FindObjectsOfType<Message>().size(), 2u);
}

TEST_F(RewardTest, VideoClosedBeforeTheGrantPaysNothingAndLeavesNoVideo) {
  ADSNolli* m = ReadyManager({.reward = true});
  ADSNolli::RewardNumber = 1;
  m->_ShowReward();
  ASSERT_TRUE(FramesUntilFrame([&] { return network().showing() != nullptr; }));
  network().Close();  // rewarded videos can be closed at once
  Seconds(2);
  EXPECT_EQ(StaticS::_Money, 0);
  // Closing early uses up the loaded video and no other follows, even after two seconds against a
  // 0.05 second latency, so the next request brings up the notice.
  EXPECT_FALSE(adapter(m)->_GetStateRewardAD());
  m->_ShowReward();
  Frames(1);
  EXPECT_EQ(CountActive("RewardNO"), 1);
}

TEST_F(RewardTest, OnlyRewardNumberOnePays) {
  for (int32_t number : {0, 2, -1}) {
    SCOPED_TRACE(number);
    ADSNolli::RewardNumber = number;
    GiftNolli* gift = engine->CreateGameObject("Gift")->AddComponent<GiftNolli>();
    gift->_GetReward();
    EXPECT_EQ(StaticS::_Money, 0);
    EXPECT_EQ(moneyEvents(), 0);
  }
}

TEST_F(RewardTest, CoinsStopAtTheLimit) {
  // Ten below the maximum, a reward of 30 would overflow by 20, so the sum must be held at the
  // maximum.
  StaticS::_Money = std::numeric_limits<int32_t>::max() - 10;
  ADSNolli::RewardNumber = 1;
  engine->CreateGameObject("Gift")->AddComponent<GiftNolli>()->_GetReward();
  EXPECT_EQ(StaticS::_Money, std::numeric_limits<int32_t>::max());
}

TEST_F(RewardTest, RewardTextsInEnglish) {
  EXPECT_EQ(RewardTexts::CoinReward(), "+30 Coins");
  EXPECT_EQ(RewardTexts::Offer("+30 Coins"), "Watch the video to get rewarded! +30 Coins");
  EXPECT_EQ(RewardTexts::Text(1000), "");
}

}  // namespace
}  // namespace bh::test
