/*
 * Tests the monster mode on small worlds built in code and once on the whole generated level. Most
 * tests set the shared state, build thieves or markers, add the loader, wait just past its start
 * delay and then read the coins, fog, counter or attack panel. The worn skin, player level, view
 * and thief list are statics that outlive a world, so tests that run a table of levels call Fresh
 * before each row.
 */
#include <filesystem>
#include <map>
#include <set>

#include "game/hunt/HuntFixture.h"
#include "characters/BotAwayFromEnemy.h"
#include "characters/Bots.h"
#include "flow/AttackBots.h"
#include "flow/CountOfBots.h"
#include "flow/CubeAttack.h"
#include "flow/ImMonsterBotsC.h"
#include "flow/LoadGameImMonsterZarvo.h"
#include "flow/LoadZarvoImMonster.h"
#include "flow/MySkinZarvo.h"
#include "platform/core/SharedState.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Text.h"
#include "player/PlayerUpgrades.h"
#include "state/EventManager.h"
#include "state/LoadingOverlay.h"
#include "state/WornSkin.h"

namespace bh::test {
namespace {

class MonsterModeTest : public HuntTest {
 protected:
  // The default speed of 5 is also the value that the level table below expects outside levels 0
  // to 3.
  GameObject* Thief(vec3 at, float speed = 5) {
    return Build({{"name", "Thief"},
                  {"tag", "Bot"},
                  {"position", {at.x, at.y, at.z}},
                  {"components", {{{"type", "NavMeshAgent"}},
                                  {{"type", "Bots"}, {"fields", {{"_ValueSpeed", speed}}}},
                                  {{"type", "ImMonsterBotsC"}}}}});
  }
  // Lays the markers out in rows of eight, 4 units apart: marker 9 stands at x -10, z -10. The
  // places are distinct whole numbers, which the coin test relies on when it rounds positions.
  void Markers(int n) {
    for (int i = 0; i < n; ++i)
      Build({{"name", "CoinPoint"}, {"position", {i % 8 * 4 - 14, 0, i / 8 * 4 - 14}}, {"components", {{{"type", "ClassPoints2"}}}}});
  }
  LoadZarvoImMonster* Loader() { return Build({{"name", "Loader"}})->AddComponent<LoadZarvoImMonster>(); }
  CountOfBots* Counter() {
    auto v = engine->FindObjectsOfType<CountOfBots>();
    return v.empty() ? nullptr : v[0];
  }
  // A new engine and program-start shared state, for a table of whole levels.
  void Fresh() {
    // The test framework has already run SetUp and will run TearDown once more after the body, so
    // tearing down first and setting up last keeps the calls paired. The statics are reset in
    // between, while no engine of the fixture is up.
    TearDown();
    SharedState::ResetAll();
    SetUp();
  }
  // Every file of the save folder with its size and time of change.
  std::map<std::string, std::pair<uintmax_t, long long>> SaveDirListing() const {
    // The time of change is kept beside the size so that a file rewritten with the same content
    // still counts as changed.
    std::map<std::string, std::pair<uintmax_t, long long>> files;
    for (const auto& e : std::filesystem::directory_iterator(engine->saveDir()))
      if (e.is_regular_file()) files[e.path().filename().string()] = {e.file_size(), e.last_write_time().time_since_epoch().count()};
    return files;
  }
  // A missing label must not pass for an empty one, because empty text is the expected sign of a
  // cooldown that is over.
  static std::string TextOf(const Ref<Text>& t) { return t ? t->text : "<none>"; }
};

// The number of coins is the smaller of the marker count and 28, and no markers at all is a valid
// level.
TEST_F(MonsterModeTest, CoinsGoOnDistinctMarkersAtMost28) {
  struct Case { int markers, coins; };
  for (Case c : {Case{10, 10}, Case{40, 28}, Case{0, 0}}) {
    Fresh();
    World();
    Markers(c.markers);
    Loader();
    Seconds(LoadZarvoImMonster::kStartDelay + 0.1);
    // Two coins on one marker fall together in the set, so its size would drop below the coin
    // count.
    std::set<std::pair<int, int>> spots;
    for (auto& o : engine->objects())
      if (o->name() == "coin" && !o->IsDestroying()) {
        vec3 p = o->transform()->position();
        spots.insert({static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))});
        EXPECT_NEAR(p.y, LoadZarvoImMonster::kCoinHeight, 0.01f);
      }
    EXPECT_EQ(CountActive("coin"), c.coins) << c.markers << " markers";
    EXPECT_EQ(static_cast<int>(spots.size()), c.coins) << "one coin a marker";
  }
}

// Levels 0 to 3 give 3.5 plus 0.2 a level, so level 2 gives 3.9; 4, 5 and -1 give 5. Both the Bots
// field and the agent's own speed are read, since the two are stored separately.
TEST_F(MonsterModeTest, ThiefSpeedFollowsThePlayerLevel) {
  struct Case { int level; float speed; };
  for (Case c : {Case{0, 3.5f}, Case{1, 3.7f}, Case{2, 3.9f}, Case{3, 4.1f}, Case{4, 5}, Case{5, 5}, Case{-1, 5}}) {
    Fresh();
    World();
    StaticS::_LevelPlayer = c.level;
    GameObject* t = Thief(vec3(0));
    Seconds(ImMonsterBotsC::kRegisterDelay + 0.1);
    EXPECT_FLOAT_EQ(t->GetComponent<Bots>()->_ValueSpeed, c.speed) << "level " << c.level;
    EXPECT_FLOAT_EQ(t->GetComponent<NavMeshAgent>()->speed, c.speed) << "level " << c.level;
  }
}

TEST_F(MonsterModeTest, FogBySkin) {
  struct Case { const char* skin; bool fog; float start, end; };
  for (Case c : {Case{"Skins/Players/0", false, 0, 300}, Case{"Skins/Players/1", true, 10, 20},
                 Case{"Skins/Players/2", true, 1, 10}, Case{"Skins/Players/3", false, 0, 300}}) {
    Fresh();
    World();
    WornSkin::_PrefabPlayer = c.skin;
    RenderSystem* render = engine->GetSystem<RenderSystem>();
    ASSERT_NE(render, nullptr);
    // Starts each row from default render settings, set before the loader runs, so that what is
    // read afterwards does not depend on what the world was built with.
    render->settings() = RenderSettings{};
    Loader();
    Seconds(LoadZarvoImMonster::kStartDelay + 0.1);
    EXPECT_EQ(render->settings().fog, c.fog) << c.skin;
    EXPECT_FLOAT_EQ(render->settings().fogStart, c.start) << c.skin;
    EXPECT_FLOAT_EQ(render->settings().fogEnd, c.end) << c.skin;
  }
}

// Thieves made with the level register in the same second as the counter
// appears; the first count must see all of them.
TEST_F(MonsterModeTest, CounterCountsEveryCatchAndWinsOnce) {
  World();
  std::vector<GameObject*> thieves;
  for (int i = 0; i < 3; ++i) thieves.push_back(Thief(vec3(i * 3.0f, 0, 5)));
  Loader();
  // The wait comes after both the thieves and the loader exist; the counter is looked up only
  // then.
  Seconds(LoadZarvoImMonster::kStartDelay + 0.1);
  CountOfBots* counter = Counter();
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(TextOf(counter->_textCount), "0/3");
  EXPECT_EQ(counter->_State, CountOfBots::kCounting);
  for (int i = 0; i < 3; ++i) {
    // The text is compared with no frame in between, so a catch has to reach the counter at once:
    // 1/3, 2/3, 3/3.
    CubeAttack::Catch(*thieves[i]);
    EXPECT_EQ(TextOf(counter->_textCount), std::to_string(i + 1) + "/3");
  }
  EXPECT_EQ(counter->_State, CountOfBots::kWinning);
  Frames(1);
  // Further change events after the win find the same full count. They must not start a second
  // scene change, which would show as a second loading overlay.
  EventManager::TriggerEvent(ImMonsterBotsC::kChangeEvent);
  EventManager::TriggerEvent(ImMonsterBotsC::kChangeEvent);
  Frames(1);
  EXPECT_EQ(CountActive(LoadingOverlay::kName), 1) << "one scene change";
}

// One of two thieves is switched off two frames in, before it has registered. The total must then
// be 1, or catching the remaining thief would leave the count at 1/2 and the level could not be
// won.
TEST_F(MonsterModeTest, AThiefRemovedBeforeRegisteringDoesNotHoldTheCounter) {
  World();
  GameObject* keep = Thief(vec3(0, 0, 5));
  GameObject* gone = Thief(vec3(4, 0, 5));
  Loader();
  Frames(2);
  gone->SetActive(false);
  Seconds(LoadZarvoImMonster::kStartDelay + 0.1);
  CountOfBots* counter = Counter();
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(TextOf(counter->_textCount), "0/1");
  CubeAttack::Catch(*keep);
  EXPECT_EQ(counter->_State, CountOfBots::kWinning);
}

// With 0 of 0 there is no catch left to raise a change event, so the counter has to find the win
// by itself when it starts.
TEST_F(MonsterModeTest, ALevelWithoutThievesIsWonAtOnce) {
  World();
  Loader();
  Seconds(LoadZarvoImMonster::kStartDelay + 0.1);
  CountOfBots* counter = Counter();
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(TextOf(counter->_textCount), "0/0");
  EXPECT_EQ(counter->_State, CountOfBots::kWinning);
}

TEST_F(MonsterModeTest, CooldownCountsDownAndPressesWaitForIt) {
  World();
  FPSController* player = Player(vec3(0));
  ASSERT_NE(player, nullptr);
  // Set before the loader and the first click, so that the click loads 3 s into the timer.
  player->_PlayerUpgrades->_CoolDown = 3;
  Thief(vec3(10, 0, 10));  // not won at once
  Loader();
  Seconds(LoadZarvoImMonster::kStartDelay + 0.1);
  auto panels = engine->FindObjectsOfType<AttackBots>();
  ASSERT_EQ(panels.size(), 1u);
  AttackBots* attack = panels[0];
  EXPECT_EQ(TextOf(attack->_Text), "");
  attack->_Click();
  EXPECT_FLOAT_EQ(attack->_TimerLeftAction, 3);
  std::vector<std::string> shown;
  // Four seconds of frames cover the 3 s cooldown and the return to empty text. The click at frame
  // 30 falls about half a second in and must leave the timer exactly where it was.
  for (int i = 0; i < 4 * 60; ++i) {
    Frames(1);
    if (i == 30) {
      float before = attack->_TimerLeftAction;
      attack->_Click();
      EXPECT_FLOAT_EQ(attack->_TimerLeftAction, before) << "ignored while cooling down";
    }
    std::string t = TextOf(attack->_Text);
    ASSERT_TRUE(attack->_Icon);
    EXPECT_EQ(attack->_Icon->activeSelf(), t.empty()) << "the fist gives way to the count \"" << t << "\"";
    // Keeps a text only when it differs from the last one, so the list shows the order of the
    // counts and a flicker back would add an entry.
    if (shown.empty() || shown.back() != t) shown.push_back(t);
  }
  // Rounding shifts the steps by half a second: "3" lasts until 2.5 s are left, "2" down to 1.5,
  // "1" until 0.5, then "0" until the time is up.
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0", ""}));
  attack->_Click();
  EXPECT_FLOAT_EQ(attack->_TimerLeftAction, 3) << "ready again";
}

// The thrown cube of the real template catches the real thief template it
// flies into: the thief goes, a cube and a puff of smoke appear, the player slows.
TEST_F(MonsterModeTest, TheThrownCubeCatchesAThief) {
  World();
  Build({{"name", "Prefabs"}, {"components", {{{"type", "PrefabS"}}}}});
  FPSController* player = Player(vec3(0, 0, -10));
  ASSERT_NE(player, nullptr);
  GameObject* thief = engine->Instantiate("Bots/Thieves/Runner", vec3(0, 0, -4), quat(1, 0, 0, 0));
  ASSERT_NE(thief, nullptr);
  Frames(2);
  // The cube starts 5 units short of the thief with no rotation, facing along +z towards it. At 14
  // units a second it needs under 0.4 s, and the 0.8 s waited also outlasts its 0.6 s of life, so
  // the throw itself must be gone by the checks.
  engine->Instantiate(AttackBots::kAttackPath, vec3(0, 0, -9), quat(1, 0, 0, 0));
  Seconds(0.8);
  EXPECT_FALSE(thief->activeSelf()) << "caught";
  EXPECT_EQ(CountActive("cube"), 1);
  EXPECT_EQ(CountActive("Smoke"), 1);
  EXPECT_EQ(CountActive("CubeAttack"), 0) << "the throw is over";
}

// The generated level: ten thieves register, 28 coins lie out, and a runner
// that the player walks up to leaves its safe point.
TEST_F(MonsterModeTest, TheLevelHasItsThievesCoinsAndARunnerThatFlees) {
  ASSERT_TRUE(engine->LoadSceneNow("GameMonster"));
  Seconds(LoadGameImMonsterZarvo::kStartDelay + 1);
  EXPECT_EQ(LoadZarvoImMonster::_Bots.size(), 10u);
  EXPECT_EQ(CountActive("coin"), LoadZarvoImMonster::kCoins);
  CountOfBots* counter = Counter();
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(TextOf(counter->_textCount), "0/10");
  FPSController* player = StaticS::_FPSController.Get();
  ASSERT_NE(player, nullptr);
  auto runners = engine->FindObjectsOfType<BotAwayFromEnemy>();
  // Guards the index on the next line.
  ASSERT_FALSE(runners.empty());
  BotAwayFromEnemy* r = runners[0];
  Seconds(8);  // at its safe point by now
  const vec3 rested = r->transform()->position();
  // Puts the player 4 units from the resting runner, inside the 8 units at which it flees. The
  // resting place is stored first, so the distance is measured from there and not from the player.
  player->_SetPosition(rested + vec3(0, 0, -4));
  Seconds(3);
  EXPECT_GT(glm::distance(r->transform()->position(), rested), 3.0f) << "it ran";
}

// A tie goes to the even number, so 2.5 and 1.5 both read "2" and 0.5 reads "0"; plain rounding up
// of halves would give 3, 2 and 1. The values beside the ties, 2.51 and 0.49, go to the nearest
// number.
TEST_F(MonsterModeTest, CooldownTextRoundsHalvesToEven) {
  struct Case { float t; const char* text; };
  for (Case c : {Case{2.5f, "2"}, Case{2.51f, "3"}, Case{1.5f, "2"}, Case{0.5f, "0"}, Case{0.49f, "0"}})
    EXPECT_EQ(AttackBots::CooldownText(c.t), c.text) << c.t;
}

TEST_F(MonsterModeTest, MouthFollowsSkinTwo) {
  World();
  FPSController* player = Player(vec3(0));
  ASSERT_NE(player, nullptr);
  Transform* head = player->transform()->Find(MySkinZarvo::kHeadPath);
  ASSERT_NE(head, nullptr) << "the player's bones carry the humanoid names";
  // The skin is worn before the component is added, so the mouth has to come from its start,
  // without a change event.
  WornSkin::_PrefabPlayer = MySkinZarvo::kSkin;
  auto* extra = player->gameObject()->AddComponent<MySkinZarvo>();
  Frames(1);
  GameObject* first = extra->_Rot.Get();
  ASSERT_NE(first, nullptr);
  const std::string mouthName = first->name();  // `first` is freed once the mouth goes
  EXPECT_EQ(first->transform()->parent(), head);
  EXPECT_LT(glm::distance(first->transform()->localPosition(), vec3(0, 0.077f, 0.524f)), 1e-5f);
  // The same skin announced again must keep the existing object; comparing the pointer would also
  // catch a mouth that was destroyed and made anew.
  EventManager::TriggerEvent("changeMySkin");
  EXPECT_EQ(extra->_Rot.Get(), first) << "no second mouth";

  // The skin is changed before the event is raised, since the event carries no skin and the
  // handler can only look at the one worn. The frame after it lets the removal finish before the
  // count.
  WornSkin::_PrefabPlayer = "Skins/Players/0";
  EventManager::TriggerEvent("changeMySkinOther");
  Frames(1);
  EXPECT_EQ(extra->_Rot.Get(), nullptr);
  EXPECT_EQ(CountActive(mouthName), 0);

  // Putting the skin back on must make a new mouth on the same head bone, so the removal may not
  // leave the component unable to act again.
  WornSkin::_PrefabPlayer = MySkinZarvo::kSkin;
  EventManager::TriggerEvent("changeMySkin");
  ASSERT_NE(extra->_Rot.Get(), nullptr);
  EXPECT_EQ(extra->_Rot->transform()->parent(), head);
}

TEST_F(MonsterModeTest, GameLoaderSwitchesToThirdPersonWithoutSaving) {
  World();
  FPSController* player = Player(vec3(0));
  ASSERT_NE(player, nullptr);
  // Both values start out different from what is expected later, so the checks fail if the loader
  // does nothing.
  StaticS::_Setup_FPS_view = 1;
  StaticS::_BackPack.push_back(BackPacks{});
  Frames(5);
  // Taken after five frames, so files written while the world starts up belong to the state before
  // the loader.
  const auto before = SaveDirListing();
  Build({{"name", "GameLoader"}})->AddComponent<LoadGameImMonsterZarvo>();
  Seconds(LoadGameImMonsterZarvo::kStartDelay + 0.1);
  EXPECT_EQ(StaticS::_Setup_FPS_view, 0);
  EXPECT_TRUE(StaticS::_BackPack.empty());
  EXPECT_NE(player->GetComponent<MySkinZarvo>(), nullptr);
  EXPECT_EQ(SaveDirListing(), before) << "the view is saved with the next ordinary save, not here";
}

}  // namespace
}  // namespace bh::test
