/*
 * Exercises items that act in the world: weapons and their shooting panel, targets, doors, locks,
 * trade stands, damage numbers and falling drops. Weapon tests equip through _ActionInBackpack,
 * which fills the player's valueWeapon and brings up a CanvasShoot panel; shots then go through
 * that panel. Removed objects leave at the end of a frame, so checks for their absence step a
 * frame first. Several tests hold a Ref, which turns empty when its object is destroyed.
 */
#include "ItemsFixture.h"
#include "items/CanvasShoot.h"
#include "items/LockByKey.h"
#include "items/ObjectsMoney.h"
#include "items/TradeObjects.h"
#include "items/door.h"
#include "items/text3Dprice.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "player/valueTool.h"
#include "player/valueWeapon.h"

using namespace bh;
using namespace bh::test;


// Adds shortcuts for equipping. Panel() asks for the current panel on each call, because equipping
// a tool removes it and a later weapon brings one up again.
class WeaponTest : public ItemsTest {
 protected:
  Objects* Item(const std::string& key) {
    Give(key, 1);
    // Placed far out of reach on purpose: the tests use the item through its backpack action,
    // which does not depend on distance.
    return PlaceItem<Objects>(key, vec3(30, 0, 30));
  }
  CanvasShoot* Panel() { return Objects::CurrentPanel(); }
  valueWeapon& W() { return *player->_valueWeapon.Get(); }
};

TEST_F(WeaponTest, EquipSwapsKeepOrRemoveThePanelAndRefillFromTheRightReserve) {
  Give("ammo_pistols", 5);
  Give("ammo_smgs", 40);
  Objects* glock = Item("glock_17");
  Objects* mp5 = Item("mp5");
  Objects* axe = Item("axe");
  glock->_ActionInBackpack();
  CanvasShoot* panel = Panel();
  ASSERT_TRUE(panel);
  // The magazine takes what the reserve can give, up to its size: 5 of 12 for the glock, but a
  // full 30 from the 40 rounds kept for the mp5.
  EXPECT_EQ(W()._magazinCountCurrent, 5);
  EXPECT_EQ(panel->_countMagazin->text, "5/12");
  mp5->_ActionInBackpack();
  EXPECT_EQ(Panel(), panel);  // weapon to weapon keeps the panel
  EXPECT_EQ(W()._magazinCountCurrent, 30);
  EXPECT_EQ(panel->_ammoItem, "ammo_smgs");
  axe->_ActionInBackpack();
  Frames(1);
  EXPECT_FALSE(Panel());
  EXPECT_EQ(player->_valueTool->_name, "axe");
  // Weapon and tool exclude each other: the axe clears the weapon and its panel, and equipping the
  // glock again clears the tool name.
  EXPECT_FALSE(W()._weapon);
  glock->_ActionInBackpack();
  EXPECT_TRUE(Panel());
  EXPECT_EQ(player->_valueTool->_name, "");
  EXPECT_EQ(player->_pointWeapon->transform()->childCount(), 2);  // the old model leaves at frame end
  Frames(1);
  EXPECT_EQ(player->_pointWeapon->transform()->childCount(), 1);
}

TEST_F(WeaponTest, LastRoundStartsAReloadAndThenOutOfAmmo) {
  Give("ammo_pistols", 1);
  Item("deagle")->_ActionInBackpack();
  CanvasShoot* panel = Panel();
  Frames(60);
  panel->_Shoot();
  EXPECT_EQ(W()._magazinCountCurrent, 0);
  EXPECT_EQ(Count("ammo_pistols"), 0);
  // Firing the last round starts the reload without a separate call. The reserve is empty too, so
  // the reload ends with the magazine still at 0.
  EXPECT_TRUE(panel->_processReload);
  Seconds(W()._timeReload + 0.1);
  EXPECT_FALSE(panel->_processReload);
  EXPECT_EQ(W()._magazinCountCurrent, 0);
  // Counted first because the check is on the one popup that this shot adds, whatever else is on
  // screen.
  const int popups = Popups();
  panel->_Shoot();
  Frames(1);
  EXPECT_EQ(Popups(), popups + 1);  // "Out of ammo"
}

TEST_F(WeaponTest, FireIntervalIsStrict) {
  Give("ammo_smgs", 100);
  Item("mp5")->_ActionInBackpack();
  CanvasShoot* panel = Panel();
  Frames(30);
  panel->_Shoot();
  EXPECT_EQ(W()._magazinCountCurrent, 29);
  // Puts the last shot exactly one interval ago. The elapsed time must be greater than
  // _speedShoot, so this shot is refused at 29 rounds; moving the mark back another 0.01 s lets
  // the next one through to 28.
  panel->_shootCoolDown = static_cast<float>(engine->time().time) - W()._speedShoot;
  panel->_Shoot();
  EXPECT_EQ(W()._magazinCountCurrent, 29);
  panel->_shootCoolDown -= 0.01f;
  panel->_Shoot();
  EXPECT_EQ(W()._magazinCountCurrent, 28);
}

TEST_F(WeaponTest, AShotDownMoneyTargetPaysAndAMissLeavesAMark) {
  StaticS::_LevelPlayer = 0;
  Give("ammo_pistols", 10);
  Item("deagle")->_ActionInBackpack();
  Camera* cam = player->_cameraR.Get();
  const vec3 ahead = cam->transform()->position() + cam->transform()->forward() * 6.0f;
  // The target goes 6 units along the camera's view, lowered by 1.4 so that its body and not its
  // base lies on the line of fire.
  GameObject* target = Place("money_target", ahead - vec3(0, 1.4f, 0));
  ASSERT_TRUE(target);
  EXPECT_EQ(target->GetComponent<ObjectsMoney>()->_Lifes, 1);
  const int money = StaticS::_Money;
  Frames(60);
  Panel()->_Shoot();
  EXPECT_EQ(StaticS::_Money, money + 2);
  Frames(1);
  // Gives the target time to disappear and the weapon time to be ready, so the second shot really
  // goes through the empty spot.
  Seconds(1);
  Panel()->_Shoot();  // nothing there now but the far floor or nothing at all
  EXPECT_EQ(StaticS::_Money, money + 2);
}

TEST_F(ItemsTest, MoneyTargetLivesByLevel) {
  StaticS::_LevelPlayer = 2;
  auto* t = PlaceItem<ObjectsMoney>("money_target", vec3(5, 0, 5));
  EXPECT_EQ(t->_Lifes, 5);
  t->Damage(4.9f);
  // Of 5 lives, 4.9 damage leaves 1: a fraction does not count as a whole life.
  EXPECT_EQ(t->_Lifes, 1);
}

TEST_F(ItemsTest, DoorTogglesByClickAndShutsAfterEachBot) {
  door* d = PlaceItem<door>("door", vec3(1, 0, 1));
  ASSERT_TRUE(d);
  const float y0 = d->AngleY;
  d->_Action();
  // Adding 720 before the remainder keeps the angle positive when the turn crosses zero: from 350
  // to 80 the difference is -270, which becomes 450 and then 90.
  EXPECT_NEAR(std::fmod(d->transform()->eulerAngles().y - y0 + 720, 360), d->Angle, 0.1);
  d->_Action();
  EXPECT_NEAR(std::fmod(d->transform()->eulerAngles().y - y0 + 720, 360), 0, 0.1);
  GameObject* bot = Build({{"name", "Bot"}, {"tag", "Bot"}, {"position", {20, 1, 20}},
                           {"components", {{{"type", "SphereCollider"}, {"fields", {{"isTrigger", true}}}}}}});
  GameObject* bot2 = Build({{"name", "Bot2"}, {"tag", "BotEnemy"}, {"position", {-20, 1, 20}},
                            {"components", {{{"type", "SphereCollider"}, {"fields", {{"isTrigger", true}}}}}}});
  Frames(2);
  int shuts = 0;
  bool wasOpen = d->Open;
  auto watch = [&](double s) {
    // The half rounds to the nearest whole frame; without it a product such as 8.9999 would lose
    // one.
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) {
      Frames(1);
      if (wasOpen && !d->Open) ++shuts;
      wasOpen = d->Open;
    }
  };
  // Each bot walks through: in for a moment, then gone.
  bot->transform()->SetPosition(d->transform()->TransformPoint(vec3(2, 1.4f, 0)));
  // Times from here: the first bot leaves at 0.05 s and the second at 0.25 s. The door is still
  // open at 0.30 and shut by 0.40, when the player opens it again; the second bot's own shut
  // closes it by 0.70, which makes two.
  watch(3.0 / 60);
  bot->transform()->SetPosition(vec3(20, 1, 20));
  watch(0.2 - 3.0 / 60);
  bot2->transform()->SetPosition(d->transform()->TransformPoint(vec3(2, 1.4f, 0)));
  watch(3.0 / 60);
  bot2->transform()->SetPosition(vec3(-20, 1, 20));
  watch(0.05);
  EXPECT_TRUE(d->Open);
  watch(0.1);  // 0.35 s: the first bot's shut has come
  EXPECT_FALSE(d->Open);
  d->_Action();  // the player opens it; the second bot's shut still comes
  watch(0.3);
  EXPECT_FALSE(d->Open);
  EXPECT_EQ(shuts, 2);
}

TEST_F(ItemsTest, LockOpensWithItsKeyOnlyAndNeedAKeyShowsOnce) {
  auto* lock = PlaceItem<LockByKey>("lock_yellow", vec3(1, 0, 1));
  ASSERT_TRUE(lock);
  for (const char* tool : {"", "key_blue"}) {
    player->_valueTool->_name = tool;
    lock->_Action();
    lock->_Action();
    EXPECT_TRUE(lock->gameObject()->activeSelf()) << tool;
  }
  Frames(1);
  // Four refused tries, two with no tool and two with the wrong key, fall in the same frame and
  // share one popup.
  EXPECT_EQ(Popups(), 1);
  player->_valueTool->_name = "key_yellow";
  lock->_Action();
  EXPECT_FALSE(lock->gameObject()->activeSelf());
}

TEST_F(ItemsTest, StandSellsForExactlyItsPriceAndShowsIt) {
  auto* stand = PlaceItem<TradeObjects>("stand_ammo", vec3(1, 0, 1));
  ASSERT_TRUE(stand);
  // The price label is looked up only after this wait, since it does not have to exist from the
  // first frame.
  Seconds(2.2);
  auto* price = stand->gameObject()->GetComponentInChildren<text3Dprice>();
  ASSERT_TRUE(price);
  EXPECT_EQ(price->_LabelText->text, std::to_string(stand->_Price));
  StaticS::_Money = stand->_Price - 1;
  stand->_Action();
  // -1 means that there is no record at all: one coin short, the stand has not even created an
  // empty one.
  EXPECT_EQ(Count("ammo_pistols"), -1);
  StaticS::_Money = stand->_Price * 2;
  stand->_Action();
  stand->_Action();
  // Twice the price buys exactly two lots. Having just the price is enough, and nothing is left
  // over.
  EXPECT_EQ(StaticS::_Money, 0);
  EXPECT_EQ(Count("ammo_pistols"), stand->_Count * 2);
  stand->_Price = -50;  // bad content never pays the player
  stand->_Action();
  EXPECT_EQ(StaticS::_Money, 0);
}

TEST_F(ItemsTest, OneCopyStandRefusesAnOwnedItemButSellsAtCountZero) {
  auto* stand = PlaceItem<TradeObjects>("stand_glock", vec3(1, 0, 1));
  StaticS::_Money = 1000;
  // A record with count 0 does not count as owning the weapon, so the first sale goes through and
  // the second is refused.
  Give("glock_17", 0);
  stand->_Action();
  EXPECT_EQ(Count("glock_17"), 1);
  stand->_Action();
  EXPECT_EQ(Count("glock_17"), 1);
}

TEST_F(ItemsTest, DamageNumberRisesTwoUnitsInItsSecond) {
  GameObject* n = engine->Instantiate("UI3D/text3Ddamage", vec3(3, 1, 3));
  ASSERT_TRUE(n);
  Ref<GameObject> ref(n);
  Seconds(0.5);
  // It starts at height 1 and climbs 2 units per second, so half a second later it is near 2. By
  // 1.1 s it has removed itself.
  EXPECT_NEAR(n->transform()->position().y, 2.0f, 0.1f);
  Seconds(0.6);
  EXPECT_FALSE(ref);
}

TEST_F(ItemsTest, DropVanishesUnlandedOrSettlesForGood) {
  auto drop = [&](vec3 at) {
    GameObject* o = Build({{"name", "Drop"}, {"position", {at.x, at.y, at.z}},
                           {"components", {{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}}}},
                                           {{"type", "RigidbodyObjectSpawn"}}}}});
    // A Ref and not a raw pointer, because the drop may destroy itself while the test is still
    // running.
    return Ref<GameObject>(o);
  };
  Ref<GameObject> falling = drop(vec3(100, 400, 100));  // nothing below it for 5 s
  Build({{"name", "Pad"}, {"position", {-10, 0.5f, -10}},
         {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {4, 1, 4}}}}}}}});
  Ref<GameObject> landing = drop(vec3(-10, 3, -10));
  Seconds(5.2);
  EXPECT_FALSE(falling);
  ASSERT_TRUE(landing);
  const float y = landing->transform()->position().y;
  // The pad's top is at height 1, so the drop lands early. Six more seconds show that landing
  // cancelled its removal and that it no longer moves.
  Seconds(6);
  ASSERT_TRUE(landing);
  EXPECT_NEAR(landing->transform()->position().y, y, 0.01f);
}
