/*
 * Checks that a collector bot swaps its model for a disguise while a pursuer is near, and takes up
 * its own work again afterwards. Setup builds the pursuer before the bot and waits out the search
 * delay, by which time BotHide has its list of pursuers. From then on the tests move, destroy or
 * omit the pursuer and watch the bot. While it hides, _ControllBot is set and the collector's own
 * logic stands still.
 */
#include "BotFixture.h"
#include "characters/BotHide.h"
#include "characters/BotWalkPointCollect.h"

namespace bh::test {
namespace {

class HideTest : public BotTest {
 protected:
  // A collector with a hiding behaviour at the origin, and a pursuer far off.
  void Setup(bool withEnemy = true) {
    World();
    Build({{"name", "FinalPoint"}, {"position", {8, 0, 0}}});
    if (withEnemy) enemy = Build({{"name", "Hunter"}, {"tag", "BotEnemy"}, {"position", {30, 0, 30}}});
    // No object has the name it searches for, so the collector stays at the origin and the
    // distances to the pursuer hold.
    bot = Bot<BotWalkPointCollect>("BotWalkPointCollect", vec3(0), {{"_searchObjectName", "nothing"}},
                                   {{{"type", "BotHide"}, {"fields", {{"_ObjectToHide", "Objects/box"}}}}});
    Frames(1);
    hide = bot->GetComponent<BotHide>();
    Seconds(BotHide::kSearchDelay + 0.1);
  }
  bool Hidden() const {
    return bot->_ControllBot && !bot->_Model->activeSelf() && hide->_HideObject.Get() != nullptr;
  }
  GameObject* enemy = nullptr;
  BotWalkPointCollect* bot = nullptr;
  BotHide* hide = nullptr;
};

TEST_F(HideTest, HidesWhileAPursuerIsNearAndReturnsTwoSecondsAfter) {
  Setup();
  ASSERT_EQ(hide->_Enemys.size(), 1u);
  EXPECT_FALSE(Hidden());
  enemy->transform()->SetPosition(vec3(10, 0, 0));
  Frames(1);
  ASSERT_TRUE(Hidden());
  GameObject* disguise = hide->_HideObject.Get();
  EXPECT_LT(glm::distance(disguise->transform()->position(), bot->transform()->position()), 0.01f);
  Seconds(1);
  enemy->transform()->SetPosition(vec3(30, 0, 30));
  // 1.9 seconds after the pursuer left is still inside the two; the 0.2 below takes it to 2.1.
  Seconds(1.9);
  EXPECT_TRUE(Hidden()) << "still within the two seconds";
  bot->_ObjectInHand = true;  // it was carrying an item when it hid
  Seconds(0.2);
  EXPECT_FALSE(bot->_ControllBot);
  EXPECT_TRUE(bot->_Model->activeSelf());
  EXPECT_EQ(hide->_HideObject.Get(), nullptr);
  EXPECT_EQ(hide->_TimerWait, BotHide::kReleased);
  EXPECT_EQ(bot->_State, BotWalkPointCollect::kDeliver) << "its own logic restarts and resumes the delivery";
  int delivered = 0;
  // Subscribed after the release, so the count covers the resumed delivery; 8 units at the default
  // speed of 6 take about 1.3 of the 5 seconds allowed.
  EventManager::StartListening(BotWalkPointCollect::kDeliveredEvent, [&](const std::any&) { ++delivered; });
  ASSERT_TRUE(RunUntil([&] { return delivered > 0; }, 5));
  EXPECT_FALSE(bot->_ObjectInHand);
}

TEST_F(HideTest, ADestroyedPursuerCountsAsGone) {
  Setup();
  enemy->transform()->SetPosition(vec3(5, 0, 0));
  Frames(1);
  ASSERT_TRUE(Hidden());
  Remove(enemy);
  Frames(1);
  Seconds(2.2);
  EXPECT_FALSE(Hidden());
  EXPECT_TRUE(bot->_Model->activeSelf());
}

TEST_F(HideTest, ACharacterCaughtWhileHiddenTakesItsDisguiseAlong) {
  Setup();
  enemy->transform()->SetPosition(vec3(5, 0, 0));
  Frames(1);
  ASSERT_TRUE(Hidden());
  // Copied while the disguise still exists, since the handle is null once the character is
  // switched off.
  const std::string disguise = hide->_HideObject->name();
  bot->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_EQ(hide->_HideObject.Get(), nullptr);
  EXPECT_EQ(CountActive(disguise), 0);
}

TEST_F(HideTest, WithoutPursuersItNeverActs) {
  Setup(false);
  Seconds(1);
  EXPECT_TRUE(hide->_Enemys.empty());
  EXPECT_FALSE(bot->_ControllBot);
  EXPECT_EQ(hide->_HideObject.Get(), nullptr);
}

}  // namespace
}  // namespace bh::test
