/*
 * Drives the skin shop from opening to closing and checks its pictures, its money handling, the
 * worn paths and the saved record. A typical test sets the owned skins and the money in StaticS,
 * opens the shop, films all entries, picks one, and then buys or uses it. Filming has to come
 * before picking, because the shop selects its first entry by itself after a short delay. The last
 * tests open the shop as the game does, from a trigger zone and from the menu.
 */
#include <nlohmann/json.hpp>

#include "ShopFixture.h"
#include "flow/MainController.h"

namespace bh::test {
namespace {

// Packs the camera's background as red, green, blue and a full alpha, with red in the top byte, to
// compare with Sprite::PixelAt. Adding 0.5 rounds to the nearest step: 0.5 * 255 + 0.5 gives 128.
uint32_t ClearColour(SkinsShop* shop) {
  vec4 c = shop->_CameraSkin->backgroundColor;
  auto b = [](float v) { return uint32_t(v * 255 + 0.5f); };
  return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | 255;
}

int PixelsOtherThan(const Sprite& s, uint32_t colour) {
  int n = 0;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) n += s.PixelAt(x, y) != colour;
  return n;
}

TEST_F(ShopTest, EveryEntryGetsItsOwnFilmedPictureOnceAndTheFirstIsSelected) {
  SkinsShop* shop = Open();
  ASSERT_TRUE(shop);
  ASSERT_GE(shop->_SkinItems.size(), 8u);
  FilmAll(shop);
  ASSERT_TRUE(AllReady(shop));
  std::set<const Sprite*> pictures;
  std::vector<std::vector<uint8_t>> pixels;
  for (auto& e : shop->_SkinItems) {
    SCOPED_TRACE(e->_PrefabMaterialPath);
    ASSERT_TRUE(e->_Image->sprite);
    EXPECT_EQ(e->_Image->sprite->width, SkinsShop::kPreviewSize);
    // The model is in the shot, not just the clear colour.
    EXPECT_GT(PixelsOtherThan(*e->_Image->sprite, ClearColour(shop)), 5000);
    // The address identifies the picture. Equal counts below mean that no two entries share one,
    // and finding the same addresses after 20 more frames means that none was filmed again.
    pictures.insert(e->_Image->sprite.get());
    // The pixels are copied as well, because two separate sprites could still show the same skin.
    pixels.push_back(e->_Image->sprite->rgba);
  }
  EXPECT_EQ(pictures.size(), shop->_SkinItems.size());
  // Each picture shows its own skin.
  EXPECT_NE(pixels[0], pixels[1]);
  // Once each: later frames do not film them again.
  Frames(20);
  for (auto& e : shop->_SkinItems) EXPECT_TRUE(pictures.count(e->_Image->sprite.get()));
  EXPECT_FALSE(shop->isPerformingScreenGrab);
  EXPECT_EQ(shop->_SelectHero, "Skins/Players/0");
  EXPECT_EQ(shop->_ImageHeroSelect->sprite, Entry(shop, "Skins/Players/0")->_Image->sprite);
  // Three fillers pad the end of the list.
  EXPECT_EQ(CountOf("PanelSkinItemNull"), SkinsShop::kFillerEntries);
}

TEST_F(ShopTest, BuyingNeedsTheWholePrice) {
  struct Case {
    // Money held beyond the price: -1 is one short, 0 is exact, and 5 leaves change.
    int32_t extra;
    bool bought;
  };
  // The refused purchase first: the others save a bought skin.
  for (Case c : {Case{-1, false}, Case{0, true}, Case{5, true}}) {
    SCOPED_TRACE(c.extra);
    // Resets ownership on each pass, since an earlier pass may have bought skin 1.
    StaticS::_SkinDictionary = {{"Skins/Players/0", true}};
    SkinsShop* shop = Open();
    FilmAll(shop);
    PanelSkinItem* e = Entry(shop, "Skins/Players/1");
    ASSERT_TRUE(e && e->_SkinData);
    const int32_t price = e->_SkinData->moneyToUnlock;
    ASSERT_GT(price, 0);
    StaticS::_Money = price + c.extra;
    EventCounter* money = Count("changeMoney");
    LogCapture log;
    Pick(shop, "Skins/Players/1");
    EXPECT_TRUE(Shown(shop->_ButtonBuy));
    // Called even when the money is short: the buy button is shown either way, and the refusal
    // happens inside the purchase.
    shop->_BuySkin();
    Frames(2);
    EXPECT_EQ(Owns("Skins/Players/1"), c.bought);
    EXPECT_EQ(e->_SkinData->stateUnlock, c.bought);
    EXPECT_EQ(e->_ImageLock->enabled(), !c.bought);
    // A purchase leaves just the extra, for example price + 5 - price = 5. A refusal leaves the
    // full sum untouched.
    EXPECT_EQ(StaticS::_Money, c.bought ? c.extra : price + c.extra);
    EXPECT_EQ(money->count, c.bought ? 1 : 0);
    EXPECT_EQ(Shown(shop->_ButtonUse), c.bought);
    // The two outcomes exclude each other: a purchase opens one gift popup, a refusal at least one
    // message.
    EXPECT_EQ(CountOf("ImageGift"), c.bought ? 1 : 0);
    EXPECT_EQ(CountOf("Message") >= 1, !c.bought);
    const std::string dump = Dump();
    if (c.bought) {
      EXPECT_NE(dump.find("Skins/Players/1:True;"), std::string::npos) << dump;
      EXPECT_NE(dump.find("_Money\tint\t" + std::to_string(c.extra)), std::string::npos) << dump;
    } else {
      // Holds only because the refused case runs first; after a purchase the record on disk would
      // already contain this entry.
      EXPECT_EQ(dump.find("Skins/Players/1:True;"), std::string::npos) << dump;
    }
    // Buying does not put it on.
    EXPECT_EQ(MySkin::_PrefabPlayer, "Skins/Players/0");
    // Popups and the shop are removed so that the next pass counts only its own.
    for (const auto& o : engine->objects())
      if (o->name() == "ImageGift" || o->name() == "PanelSkins" || o->name() == "Message") Remove(o.get());
    Frames(1);
  }
}

TEST_F(ShopTest, GiftShowsTheBoughtSkinsPictureOverItsOwnFilm) {
  SkinsShop* shop = Open();
  FilmAll(shop);
  StaticS::_Money = 100000;
  Pick(shop, "Skins/Players/3");
  shop->_BuySkin();
  Frames(2);
  GameObject* popup = engine->Find("ImageGift");
  ASSERT_TRUE(popup);
  auto* gift = popup->GetComponent<ImageGift>();
  // The popup shows the very sprite the shop filmed for the entry, while its raw image shows a
  // render texture of its own.
  EXPECT_EQ(gift->_ImageGift->sprite, Entry(shop, "Skins/Players/3")->_Image->sprite);
  ASSERT_TRUE(gift->_RenderTexture);
  EXPECT_EQ(gift->_RenderTexture->width, ImageGift::kWidth);
  EXPECT_EQ(gift->_RawImage->sprite, gift->_RenderTexture);
  gift->_Close();
  // Closing takes effect when the frame ends, so one has to run before the lookup.
  Frames(1);
  EXPECT_FALSE(engine->Find("ImageGift"));
}

TEST_F(ShopTest, BuyThenUsePutsTheSkinOnEverySlotAndSaves) {
  SkinsShop* shop = Open();
  FilmAll(shop);
  StaticS::_Money = 10000;
  EventCounter* skin = Count("changeMySkin");
  // Taken while the shop is open, so it includes the shop's own callback. That is why one fewer is
  // expected after using the skin, which also closes the shop.
  const std::size_t listeners = render->afterRenderListenerCount();
  Pick(shop, "Skins/Players/2");
  shop->_BuySkin();
  // No frame passes after buying: the skin can be used at once.
  shop->_UseSelectSkin();
  Frames(2);
  // One event covers all three slots; it is not raised per slot.
  EXPECT_EQ(skin->count, 1);
  for (const std::string* p : {&MySkin::_PrefabPlayer, &MySkin::_PrefabPlayerBody, &MySkin::_PrefabPlayerLegs})
    EXPECT_EQ(*p, "Skins/Players/2");
  const std::string dump = Dump();
  for (const char* key : {"_PrefabPlayer\t", "_PrefabPlayerBody\t", "_PrefabPlayerLegs\t"})
    EXPECT_NE(dump.find(std::string(key) + "text\t\"Skins/Players/2\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("Skins/Players/2:True;"), std::string::npos);
  // The shop closed and withdrew its after-render callback.
  EXPECT_FALSE(engine->Find("PanelSkins"));
  EXPECT_EQ(render->afterRenderListenerCount(), listeners - 1);
}

TEST_F(ShopTest, AnOwnedSkinIsUnlockedOnOpeningAndWornWithoutBuying) {
  // Set before opening, because the entries take their unlocked state from this list when the shop
  // opens.
  StaticS::_SkinDictionary = {{"Skins/Players/0", true}, {"Skins/Players/4", true}};
  // With no money at all, wearing the skin can only succeed if an owned one costs nothing.
  StaticS::_Money = 0;
  SkinsShop* shop = Open();
  FilmAll(shop);
  PanelSkinItem* owned = Entry(shop, "Skins/Players/4");
  PanelSkinItem* locked = Entry(shop, "Skins/Players/5");
  EXPECT_FALSE(owned->_ImageLock->enabled());
  EXPECT_FALSE(owned->_Text->enabled());
  EXPECT_TRUE(locked->_ImageLock->enabled());
  EXPECT_TRUE(locked->_Text->enabled());
  EXPECT_EQ(locked->_Text->text, std::to_string(locked->_SkinData->moneyToUnlock));
  Pick(shop, "Skins/Players/4");
  EXPECT_TRUE(Shown(shop->_ButtonUse));
  EXPECT_FALSE(Shown(shop->_ButtonBuy));
  shop->_UseSelectSkin();
  Frames(1);
  EXPECT_EQ(MySkin::_PrefabPlayer, "Skins/Players/4");
  EXPECT_EQ(StaticS::_Money, 0);
  EXPECT_NE(Dump().find("_PrefabPlayer\ttext\t\"Skins/Players/4\""), std::string::npos);
}

TEST_F(ShopTest, ReopeningShowsWhatWasBoughtAsOwned) {
  SkinsShop* shop = Open();
  FilmAll(shop);
  StaticS::_Money = 10000;
  Pick(shop, "Skins/Players/6");
  shop->_BuySkin();
  shop->_Close();
  // Gives the closed shop time to go, so the second one builds its entries afresh from the saved
  // ownership.
  Frames(2);
  SkinsShop* again = Open();
  FilmAll(again);
  EXPECT_FALSE(Entry(again, "Skins/Players/6")->_ImageLock->enabled());
  EXPECT_TRUE(Entry(again, "Skins/Players/7")->_ImageLock->enabled());
}

TEST_F(ShopTest, ClosingOrDestroyingWithdrawsTheCallbackAndAClosedShopActsNoMore) {
  const std::size_t before = render->afterRenderListenerCount();
  for (int i = 0; i < 3; ++i) {
    SkinsShop* shop = Open();
    Frames(2);
    EXPECT_EQ(render->afterRenderListenerCount(), before + 1);
    shop->_Close();
    // No frame has run since _Close, so the callback is withdrawn by the call itself and not by
    // the later destruction.
    EXPECT_EQ(render->afterRenderListenerCount(), before);
    // Still there until the frame ends: it must neither capture nor sell.
    StaticS::_Money = 100000;
    // Sets up a pending capture by hand and calls the callback with the shop's own camera. The
    // empty sprite afterwards shows that being closed is what stops it.
    shop->isPerformingScreenGrab = true;
    shop->_returnSprite.reset();
    shop->OnPostRenderCallback(*shop->_CameraSkin);
    EXPECT_FALSE(shop->_returnSprite);
    shop->_SelectHero = "Skins/Players/1";
    // The money would cover the price, so an unchanged sum means the closed shop ignored the
    // purchase.
    shop->_BuySkin();
    EXPECT_EQ(StaticS::_Money, 100000);
    Frames(1);
  }
  SkinsShop* shop = Open();
  Frames(2);
  // Destroyed without _Close: the callback must be withdrawn on this path too.
  Remove(shop->gameObject());
  Frames(2);
  EXPECT_EQ(render->afterRenderListenerCount(), before);
}

TEST_F(ShopTest, DescriptionFollowsTheSlotsTheShopSells) {
  // The first four flags set up the shop and the ownership; the last three say what the
  // description must contain. In a whole-character shop an owned skin shows a dash in place of its
  // price. A body or legs shop shows the price even for an owned skin, and never the stats.
  struct Case {
    bool full, body, legs;
    bool owned;
    bool dash, price, stats;
  };
  const Case cases[] = {
      {true, false, false, false, false, true, true},
      {true, false, false, true, true, false, true},
      {false, true, false, false, false, true, false},
      {false, true, false, true, false, true, false},
      {false, false, true, true, false, true, false},
  };
  for (const Case& c : cases) {
    // The label strings the flags together: "1001" is the whole-character shop with the skin
    // owned.
    SCOPED_TRACE(std::to_string(c.full) + std::to_string(c.body) + std::to_string(c.legs) + std::to_string(c.owned));
    if (c.owned) StaticS::_SkinDictionary.push_back({"Skins/Players/1", true});
    SkinsShop* shop = Open(c.full, c.body, c.legs);
    FilmAll(shop);
    Pick(shop, "Skins/Players/1");
    const std::string d = shop->_DescriptionText->text;
    const int price = Entry(shop, "Skins/Players/1")->_SkinData->moneyToUnlock;
    EXPECT_EQ(d.find("<size=140%>-</color>") != std::string::npos, c.dash) << d;
    EXPECT_EQ(d.find("Price: <#ffff00>" + std::to_string(price)) != std::string::npos, c.price) << d;
    EXPECT_EQ(d.find("Lives: ") != std::string::npos, c.stats) << d;
    // Only the previews of the slots on sale are drawn.
    EXPECT_EQ(shop->_MeshRendererFull->enabled(), c.full);
    EXPECT_EQ(shop->_MeshRendererBody->enabled(), c.body);
    EXPECT_EQ(shop->_MeshRendererLegs->enabled(), c.legs);
    Remove(shop->gameObject());
    // Undoes the ownership added above, so the next row starts with only skin 0.
    StaticS::_SkinDictionary = {{"Skins/Players/0", true}};
    Frames(1);
  }
}

TEST_F(ShopTest, UseInABodyShopChangesOnlyTheBodySlot) {
  StaticS::_SkinDictionary.push_back({"Skins/Players/3", true});
  SkinsShop* shop = Open(false, true, false);
  FilmAll(shop);
  Pick(shop, "Skins/Players/3");
  shop->_UseSelectSkin();
  EXPECT_EQ(MySkin::_PrefabPlayerBody, "Skins/Players/3");
  EXPECT_EQ(MySkin::_PrefabPlayer, "Skins/Players/0");
  // The other two paths keep the default, although the same skin could be worn there.
  EXPECT_EQ(MySkin::_PrefabPlayerLegs, "Skins/Players/0");
}

TEST_F(ShopTest, AnEmptyFolderListsOnlyTheFillers) {
  SkinsShop* shop = Open(true, false, false, "Skins/NoSuchFolder/");
  // Remembered before the wait, because with nothing selected neither button may change.
  const bool buy = Shown(shop->_ButtonBuy), use = Shown(shop->_ButtonUse);
  // An empty list counts as ready at once, so only the 30 frames run. They still outlast the delay
  // of the automatic selection, which must find nothing to select.
  FilmAll(shop);
  EXPECT_TRUE(shop->_SkinItems.empty());
  EXPECT_EQ(CountOf("PanelSkinItemNull"), SkinsShop::kFillerEntries);
  EXPECT_EQ(shop->_SelectHero, "");
  EXPECT_EQ(Shown(shop->_ButtonBuy), buy);
  EXPECT_EQ(Shown(shop->_ButtonUse), use);
  // Nothing selected: using changes no worn path.
  shop->_UseSelectSkin();
  EXPECT_EQ(MySkin::_PrefabPlayer, "Skins/Players/0");
}

TEST_F(ShopTest, AWornSkinThatIsGoneFallsBackToTheDefault) {
  // Neither path exists, and both are set before opening, when the shop checks what is worn. The
  // body slot keeps its valid path.
  MySkin::_PrefabPlayer = "Skins/Players/99";
  MySkin::_PrefabPlayerLegs = "Skins/Players/98";
  LogCapture log;
  SkinsShop* shop = Open();
  FilmAll(shop);
  EXPECT_EQ(MySkin::_PrefabPlayer, "Skins/Players/0");
  EXPECT_EQ(MySkin::_PrefabPlayerLegs, "Skins/Players/0");
  EXPECT_TRUE(log.Contains("Skins/Players/99"));
  EXPECT_TRUE(Entry(shop, "Skins/Players/0")->_ImageWorn->enabled());
  EXPECT_FALSE(Entry(shop, "Skins/Players/1")->_ImageWorn->enabled());
}

TEST_F(ShopTest, AZoneOpensOneShopWithItsSlotsAndAnotherAfterClosing) {
  // The zone is 3 wide around x = 20, so it spans 18.5 to 21.5. The walker at x = 0 is well
  // outside.
  engine->Build(nlohmann::json::parse(R"({"name": "Zone", "position": [20, 1, 0], "components": [
      {"type": "BoxCollider", "fields": {"size": [3, 2, 3], "isTrigger": true}},
      {"type": "ShopTrigger", "fields": {"_SetupLegs": true}}]})"), nullptr, "test");
  GameObject* player = engine->Build(nlohmann::json::parse(R"({"name": "Walker", "tag": "Player",
      "position": [0, 1, 0], "components": [{"type": "BoxCollider", "fields": {"size": [0.6, 1.8, 0.6]}},
      {"type": "Rigidbody", "fields": {"isKinematic": true}}]})"), nullptr, "test");
  // Moves the body in one jump and then runs a few frames, so that the trigger can notice it
  // entering or leaving.
  auto walkIn = [&](float x) {
    player->transform()->SetPosition(vec3(x, 1, 0));
    Frames(4);
  };
  walkIn(20);
  ASSERT_EQ(CountOf("PanelSkins"), 1);
  SkinsShop* shop = engine->Find("PanelSkins")->GetComponent<SkinsShop>();
  EXPECT_TRUE(shop->_SetupLegs);
  EXPECT_FALSE(shop->_SetupFull);
  walkIn(0);
  // Walking out and back in while the shop is open must not open a second one.
  walkIn(20);
  EXPECT_EQ(CountOf("PanelSkins"), 1);
  Ref<SkinsShop> first(shop);
  shop->_Close();
  // The frames spent walking out also let the closed shop be destroyed, which turns the reference
  // false.
  walkIn(0);
  EXPECT_FALSE(first);
  walkIn(20);
  EXPECT_EQ(CountOf("PanelSkins"), 1);
  // Rules out that the one shop counted is a closed leftover.
  EXPECT_FALSE(engine->Find("PanelSkins")->GetComponent<SkinsShop>()->closed());
}

}  // namespace
}  // namespace bh::test

namespace bh::test {
namespace {

TEST_F(ShopTest, TheMenuOpensOneWholeCharacterShop) {
  ASSERT_TRUE(engine->LoadSceneNow("Main"));
  Frames(2);
  auto* menu = engine->FindObjectOfType<MainController>(true);
  ASSERT_TRUE(menu);
  menu->_Shop();
  // Called again with no frame in between, so the second call must already know about the shop the
  // first one opened.
  menu->_Shop();
  Frames(2);
  ASSERT_EQ(CountOf("PanelSkins"), 1);
  SkinsShop* shop = engine->Find("PanelSkins")->GetComponent<SkinsShop>();
  EXPECT_TRUE(shop->_SetupFull);
  EXPECT_FALSE(shop->_SetupBody || shop->_SetupLegs);
  shop->_Close();
  Frames(1);
  // After closing, the menu can open a shop again: the guard lasts only as long as the shop does.
  menu->_Shop();
  Frames(1);
  EXPECT_EQ(CountOf("PanelSkins"), 1);
}

}  // namespace
}  // namespace bh::test
