/*
 * Plays the item rules against the real player and templates: picking up, using from the bag,
 * breaking blocks, and showing what is carried. Pickups, uses and Give all meet in the records of
 * StaticS::_BackPack, one per key, and the belt and the backpack window display those records. The
 * tests call the handlers directly, OnMouseDown for a tap and _Action for its effect, and
 * _ActionInBackpack returns the count left after a use. Changes made straight to the records reach
 * the belt through the updateBackPack event.
 */
#include "ItemsFixture.h"
#include "items/BackPack.h"
#include "items/ItemBackPack.h"
#include "items/ItemPoyas.h"
#include "items/Poyas.h"
#include "items/coin.h"
#include "items/woods_block.h"
#include "items/box.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/PlayerUpgrades.h"
#include "player/valueTool.h"

using namespace bh;
using namespace bh::test;

// The limit is inclusive: a coin at 3.0 pays its _Count, one at 3.01 pays nothing. The player's
// position is read again for each case, so the distance stays exact even if the player has settled
// in between.
TEST_F(ItemsTest, ReachIsThreeUnitsFromThePlayer) {
  struct Case { float dist; bool acts; } cases[] = {{3.0f, true}, {3.01f, false}};
  for (const Case& c : cases) {
    const vec3 p = player->transform()->position();
    coin* item = PlaceItem<coin>("coin", p + vec3(c.dist, 0, 0));
    ASSERT_TRUE(item);
    const int before = StaticS::_Money;
    item->OnMouseDown();
    EXPECT_EQ(StaticS::_Money - before, c.acts ? item->_Count : 0) << c.dist;
  }
}

// Giving zero bread creates a record at index 0 with nothing in it, and cube follows at index 1.
// Two pickups then raise that first record from 0 to 2 without appending or reordering. _Action
// works at 30 units, so the reach limit belongs to the tap and not to the pickup itself.
TEST_F(ItemsTest, PickUpKeepsTheRecordsPlaceAndSharesOneRecordPerKey) {
  Give("bread", 0);
  Give("cube", 2);
  PlaceItem<Objects>("bread", vec3(30, 0, 0))->_Action();
  PlaceItem<Objects>("bread", vec3(30, 0, 5))->_Action();
  ASSERT_EQ(StaticS::_BackPack.size(), 2u);
  EXPECT_EQ(StaticS::_BackPack[0]._NameItem, "bread");
  EXPECT_EQ(StaticS::_BackPack[0]._Count, 2);
}

// No frame runs between the two calls, so the second one reaches the same object before the engine
// has had a step to remove it. The count must still be 1.
TEST_F(ItemsTest, PickedUpTwiceInOneFramePaysOnce) {
  Objects* b = PlaceItem<Objects>("bread", vec3(30, 0, 0));
  b->_Action();
  b->_Action();
  EXPECT_EQ(Count("bread"), 1);
}

// The first use spends the last bread and returns 0 without a popup. The second finds nothing left
// and raises one; the third comes while that one is still up and must not stack another. The count
// stays at 0 and never goes negative.
TEST_F(ItemsTest, ItemIsOutShowsOncePerPopup) {
  Give("bread", 1);
  Objects* b = PlaceItem<Objects>("bread", vec3(30, 0, 0));
  EXPECT_EQ(b->_ActionInBackpack(), 0);
  EXPECT_EQ(Popups(), 0);
  EXPECT_EQ(b->_ActionInBackpack(), 0);
  EXPECT_EQ(b->_ActionInBackpack(), 0);
  Frames(1);
  EXPECT_EQ(Popups(), 1);
  EXPECT_EQ(Count("bread"), 0);
}

// The sum would pass the limit by 4. Overflow of a signed int is undefined in C++, so the addition
// has to be capped before it happens.
TEST_F(ItemsTest, CountsSaturateAtTheInt32Limit) {
  Give("cube", INT32_MAX - 1);
  Give("cube", 5);
  EXPECT_EQ(Count("cube"), INT32_MAX);
}

// The player's power is random (half to double): each case checks the hit
// against the damage the block recorded.
TEST_F(ItemsTest, BreakablesNeedTheirToolShowStagesAndGoAtZero) {
  auto* block = PlaceItem<woods_block>("woods_block", vec3(1, 0, 0));
  ASSERT_TRUE(block);
  ASSERT_EQ(block->_stages.size(), 2u);
  player->_PlayerUpgrades->_Power = 10;
  block->_Action();
  EXPECT_EQ(block->_Lifes, 100);  // no axe: nothing changes
  player->_valueTool->_name = "axe";
  struct Hit { int lifes; float power; } hits[] = {{100, 0}, {71, 10}, {40, 30}};
  for (const Hit& h : hits) {
    // Lives are set by hand so that each hit starts from a known value whatever the last one did.
    // With damage between half and double the power, 71 lives and power 10 leave 51 to 66, which
    // hides only the first stage; 40 lives and power 30 leave 25 at best, which hides both.
    block->_Lifes = h.lifes;
    player->_PlayerUpgrades->_Power = h.power;
    block->_Action();
    const int left = h.lifes - block->_damage;
    EXPECT_EQ(block->_Lifes, left);
    EXPECT_EQ(block->_stages[0]->activeSelf(), left >= 70) << left;
    EXPECT_EQ(block->_stages[1]->activeSelf(), left >= 30) << left;
  }
  EXPECT_EQ(hits[0].lifes, 100);
  // One life against power 5 ends the block even at the weakest roll of half the power.
  block->_Lifes = 1;
  player->_PlayerUpgrades->_Power = 5;
  block->_Action();
  EXPECT_FALSE(block->gameObject()->activeSelf());
  player->_valueTool->_name = "hammer";
  auto* crate = PlaceItem<box>("box", vec3(1, 0, 0));
  crate->_Action();
  EXPECT_EQ(crate->_Lifes, 50);  // the box wants the axe
}

// The band is as long as its entries (84 px slots 8 apart, 6 px inset), and
// not drawn while empty.
TEST_F(ItemsTest, BeltFollowsTheInventoryAndDropsItsOldestPastEight) {
  GameObject* belt = engine->Instantiate("Poyas/CanvasPoyas");
  Frames(1);
  Poyas* p = belt->GetComponentInChildren<Poyas>();
  ASSERT_TRUE(p);
  auto band = [&] { return p->GetComponent<RectTransform>()->sizeDelta.x; };
  EXPECT_FALSE(p->GetComponent<Image>()->enabled());
  EXPECT_EQ(band(), 12.0f);
  Give("bread", 2);
  Give("ghost_item", 1);  // no template: shown without an icon, no crash
  // No frame runs between the event and the checks below, so the belt has to rebuild its entries
  // inside this call.
  EventManager::TriggerEvent("updateBackPack");
  ASSERT_EQ(p->_ItemsPoyas.size(), 2u);
  EXPECT_TRUE(p->GetComponent<Image>()->enabled());
  EXPECT_EQ(band(), 2 * 84 + 8 + 12.0f);
  EXPECT_TRUE(p->_ItemsPoyas[0]._ElementItemPoyas->_Image->sprite);
  EXPECT_FALSE(p->_ItemsPoyas[1]._ElementItemPoyas->_Image->sprite);
  EXPECT_EQ(p->_ItemsPoyas[0]._ElementItemPoyas->_Text->text, "2");
  // A record at zero stays in the inventory but loses its slot, so ghost_item moves up to index 0.
  Objects::FindRecord("bread")->_Count = 0;
  EventManager::TriggerEvent("updateBackPack");
  ASSERT_EQ(p->_ItemsPoyas.size(), 1u);
  EXPECT_EQ(p->_ItemsPoyas[0]._NameItem, "ghost_item");
  // Eight new keys join ghost_item, which makes nine entries for eight slots. The oldest,
  // ghost_item, drops out, leaving cube first and mp5 last.
  for (const char* k : {"cube", "mushroom", "axe", "hammer", "key_blue", "key_black", "coin", "mp5"}) Give(k, 1);
  EventManager::TriggerEvent("updateBackPack");
  ASSERT_EQ(p->_ItemsPoyas.size(), 8u);
  EXPECT_EQ(band(), 8 * 84 + 7 * 8 + 12.0f);
  EXPECT_EQ(p->_ItemsPoyas[0]._NameItem, "cube");
  EXPECT_EQ(p->_ItemsPoyas[7]._NameItem, "mp5");
}

TEST_F(ItemsTest, BeltHidesWhileThePlayerIsCaught) {
  GameObject* belt = engine->Instantiate("Poyas/CanvasPoyas");
  // An empty belt hides its image anyway, so one item is needed for the image check to depend on
  // the caught state.
  Give("bread", 1);
  Frames(1);
  Poyas* p = belt->GetComponentInChildren<Poyas>();
  ASSERT_TRUE(p);
  GameObject* bag = p->transform()->Find("BagButton")->gameObject();
  // Caught comes first and normal second, so the second pass also proves that everything hidden
  // comes back.
  for (bool caught : {true, false}) {
    StaticS::_StatePlayer = caught ? StaticS::kStateDead : "normal";
    Frames(1);
    EXPECT_EQ(bag->activeSelf(), !caught);
    EXPECT_EQ(p->_Content->activeSelf(), !caught);
    EXPECT_EQ(p->GetComponent<Image>()->enabled(), !caught);
  }
}

TEST_F(ItemsTest, BackpackWindowListsSelectsUsesAndOpensOnce) {
  Build({{"name", "Canvas"}, {"components", {{{"type", "CanvasMain"}}}}});
  GameObject* belt = engine->Instantiate("Poyas/CanvasPoyas");
  Frames(1);
  Poyas* p = belt->GetComponentInChildren<Poyas>();
  Give("bread", 0);
  Give("sandwich01", 1);
  Give("ghost_item", 1);
  // Both calls fall in the same frame, before the first window has been stepped; the second must
  // not create another.
  p->_ShowBackPack();
  p->_ShowBackPack();
  Frames(1);
  auto windows = engine->FindObjectsOfType<BackPack>();
  ASSERT_EQ(windows.size(), 1u);
  auto entries = engine->FindObjectsOfType<ItemBackPack>();
  ASSERT_EQ(entries.size(), 2u);  // count 0 is not listed
  // With no lives the sandwich has something to heal; at full lives it would be refused and its
  // count would stay at 1.
  StaticS::_Lifes = 0;
  entries[0]->_Click(entries[0]->gameObject());
  EXPECT_TRUE(windows[0]->_ButtonSelect->activeSelf());
  windows[0]->_SelectUse();  // the sandwich heals one life
  EXPECT_EQ(entries[0]->_Count->text, "0");
  EXPECT_EQ(Count("sandwich01"), 0);
  entries[1]->_Click(entries[1]->gameObject());
  windows[0]->_SelectUse();  // a key without a template does nothing
  EXPECT_EQ(Count("ghost_item"), 1);
  windows[0]->_Close();
  Frames(1);
  EXPECT_FALSE(p->_BackPack);
}

// At full lives the use is refused and both sandwiches remain. One life lower, a use spends one,
// returns 1 and brings the lives back to exactly the maximum.
TEST_F(ItemsTest, SandwichHealsBelowTheMaximumOnly) {
  Give("sandwich01", 2);
  Objects* s = PlaceItem<Objects>("sandwich01", vec3(30, 0, 0));
  StaticS::_Lifes = player->_PlayerUpgrades->_GetMaxLifes();
  EXPECT_EQ(s->_ActionInBackpack(), 2);
  StaticS::_Lifes -= 1;
  EXPECT_EQ(s->_ActionInBackpack(), 1);
  EXPECT_EQ(StaticS::_Lifes, player->_PlayerUpgrades->_GetMaxLifes());
}

// The first drink takes the count from 2 to 1 and starts the boost. The second returns 1 again: a
// refused use costs nothing.
TEST_F(ItemsTest, SpeedItemIsRefusedWhileABoostRuns) {
  Give("drinkSmall", 2);
  Objects* d = PlaceItem<Objects>("drinkSmall", vec3(30, 0, 0));
  EXPECT_EQ(d->_ActionInBackpack(), 1);
  EXPECT_GT(player->_PlayerUpgrades->_GetSpeedBoost(), 0);
  EXPECT_EQ(d->_ActionInBackpack(), 1);
}
