// Start-up load of the progress record through the preference store.
#include <limits>
#include <nlohmann/json.hpp>

#include "StateFixture.h"
#include "state/LoadSaveClass.h"
#include "state/Saturating.h"
#include "text/Translate.h"
#include "text/TranslateTex.h"

namespace bh::test {
namespace {

// The complete set of saved keys. Tests compare its size with the record as well as looking up
// each key, so both a missing and an extra key are noticed.
const char* const kRecordKeys[] = {"_TaskCurrentID", "_LevelPlayer",     "_Money",          "_PrefabPlayer",
                                   "_PrefabPlayerBody", "_PrefabPlayerLegs", "_Setup_Sensitivity", "_Setup_FPS_view",
                                   "_SkinDictionary", "_BackPack",        "_Tasks"};

// Prepares save files on disk and starts the match on them. The tests then compare three places:
// the statics in memory, the record and its backup.
class ProgressRecordTest : public StateTest {
 protected:
  // Writes a record the way an earlier run of the game would have left it.
  void Store(const SaveRecord& values) {
    // Writing through SaveFile leaves the game's statics alone, so a value found in them later
    // must have come from the load. A failed assertion here ends only this helper, not the calling
    // test.
    SaveFile f = File();
    ASSERT_TRUE(f.SaveAll(values).ok());
  }
  // Most values differ from the start values, so a load that silently fell back to defaults would
  // show. Money is the parameter because tests use it to tell one record from another.
  SaveRecord FullRecord(int32_t money) {
    SaveRecord r;
    r.Set("_TaskCurrentID", int32_t(2));
    r.Set("_LevelPlayer", int32_t(4));
    r.Set("_Money", money);
    r.Set("_PrefabPlayer", "Skins/Players/2");
    r.Set("_PrefabPlayerBody", "Skins/Players/1");
    r.Set("_PrefabPlayerLegs", "Skins/Players/0");
    r.Set("_Setup_Sensitivity", 0.7f);
    r.Set("_Setup_FPS_view", int32_t(1));
    r.Set("_SkinDictionary", "Skins/Players/0:True;Skins/Players/2:True;");
    r.Set("_BackPack", "ammo_pistols:12;axe:1;");
    r.Set("_Tasks", "");
    return r;
  }
  // LoadSceneNow only builds the scene. The record is read when the global state starts, which is
  // in the frame that follows.
  void StartInMatch() {
    ASSERT_TRUE(engine->LoadSceneNow("TestMatch"));
    Frames(1);
  }
  // Replaces the content of the main file only. The backup stays as it was, and the restore
  // depends on it.
  void DamageSaveFile() {
    std::ofstream(File().path(), std::ios::binary | std::ios::trunc) << "not a save file at all";
  }
};

// Number reads without a file return their defaults quietly, so the first failure is the text read
// of _PrefabPlayer. That read writes the record from memory and asks for one reload, after which
// the remaining reads succeed.
TEST_F(ProgressRecordTest, FirstStartWithoutSaveFileWritesEveryKeyAndReloadsOnce) {
  LogCapture log;
  ASSERT_TRUE(engine->LoadSceneNow("TestMatch"));
  // Taken after the direct load, so the difference checked below is the reload alone.
  const int loadsBefore = engine->sceneLoadCount();
  Frames(1);
  EXPECT_EQ(engine->sceneLoadCount(), loadsBefore + 1);
  EXPECT_EQ(log.Count("Не могу загрузить string _PrefabPlayer"), 1);
  EXPECT_EQ(log.Count("Не могу загрузить"), 1) << "the restore makes every later read succeed";
  EXPECT_EQ(log.Count("#=> Load data"), 1);

  EXPECT_EQ(StaticS::_Money, 0);
  EXPECT_EQ(StaticS::_LevelPlayer, 0);
  EXPECT_EQ(StaticS::_TaskCurrentID, 0);
  EXPECT_EQ(StaticS::_Setup_FPS_view, 0);
  EXPECT_FLOAT_EQ(StaticS::_Setup_Sensitivity, 1.0f);
  EXPECT_EQ(MySkin::_PrefabPlayer, "Skins/Players/0");
  // The default skin is always owned: a load that does not find it in the saved list adds it as
  // unlocked.
  ASSERT_EQ(StaticS::_SkinDictionary.size(), 1u);
  EXPECT_EQ(StaticS::_SkinDictionary[0]._PrefabMaterialPath, "Skins/Players/0");
  EXPECT_TRUE(StaticS::_SkinDictionary[0].stateUnlock);
  EXPECT_TRUE(StaticS::_BackPack.empty());

  auto rec = File().ReadAll();
  ASSERT_TRUE(rec.ok());
  // Together with the lookups in the loop, this shows that the record holds exactly the listed
  // keys.
  EXPECT_EQ(rec.value.size(), std::size(kRecordKeys));
  for (const char* key : kRecordKeys) EXPECT_NE(rec.value.Find(key), nullptr) << key;
  EXPECT_EQ(*rec.value.Find("_Money"), SaveValue(int32_t(0)));
  EXPECT_EQ(*rec.value.Find("_Setup_Sensitivity"), SaveValue(1.0f));
  EXPECT_EQ(*rec.value.Find("_PrefabPlayerLegs"), SaveValue("Skins/Players/0"));
  EXPECT_EQ(*rec.value.Find("_BackPack"), SaveValue(""));
  auto backup = File().ReadBackup();
  ASSERT_TRUE(backup.ok());
  // The backup is made after the record is complete, so the two must be equal.
  EXPECT_EQ(backup.value, rec.value);

  // The reloaded match has its own global state, which does not load again.
  Frames(5);
  EXPECT_EQ(engine->sceneLoadCount(), loadsBefore + 1);
  EXPECT_EQ(log.Count("#=> Load data"), 1);
}

TEST_F(ProgressRecordTest, StoredRecordLoadsWithoutRestore) {
  Store(FullRecord(250));
  LogCapture log;
  StartInMatch();
  EXPECT_FALSE(log.Contains("Не могу загрузить"));
  EXPECT_EQ(StaticS::_Money, 250);
  EXPECT_EQ(StaticS::_LevelPlayer, 4);
  EXPECT_EQ(StaticS::_TaskCurrentID, 2);
  EXPECT_EQ(StaticS::_Setup_FPS_view, 1);
  EXPECT_FLOAT_EQ(StaticS::_Setup_Sensitivity, 0.7f);
  EXPECT_EQ(MySkin::_PrefabPlayer, "Skins/Players/2");
  EXPECT_EQ(MySkin::_PrefabPlayerBody, "Skins/Players/1");
  ASSERT_EQ(StaticS::_BackPack.size(), 2u);
  EXPECT_EQ(StaticS::_BackPack[0]._NameItem, "ammo_pistols");
  EXPECT_EQ(StaticS::_BackPack[0]._Count, 12);
  // The saved list already names Skins/Players/0, so no default skin is added and the size stays
  // at 2.
  EXPECT_EQ(StaticS::_SkinDictionary.size(), 2u);
  EXPECT_TRUE(File().ReadBackup().ok()) << "every start-up load ends with a fresh backup";
}

// Runs two starts. The first loads 777 and leaves a backup; the second finds a damaged main file
// and must bring 777 back from that backup, into memory as well as into both files.
TEST_F(ProgressRecordTest, DamagedFileAtStartRestoresBackupOfPreviousStartWithoutLosingIt) {
  Store(FullRecord(777));
  StartInMatch();  // the previous start: loads and backs up
  ASSERT_EQ(StaticS::_Money, 777);

  // The load runs once per process, so without this the second start would keep the values in
  // memory and never touch the damaged file.
  RestartProcess();
  DamageSaveFile();
  LogCapture log;
  // Counted before LoadScene, which only takes effect in the next frame. The match itself and the
  // reload after the restore therefore add 2.
  const int loadsBefore = engine->sceneLoadCount();
  engine->LoadScene("TestMatch");
  Frames(1);  // unload, build the match again
  Frames(1);  // its global state starts: the first read fails
  // A damaged file already fails the first number read, unlike a missing file, where number reads
  // stay quiet. The total of 1 below shows that a single restore mends all later reads.
  EXPECT_EQ(log.Count("Не могу загрузить int _TaskCurrentID"), 1);
  EXPECT_EQ(log.Count("Не могу загрузить"), 1);
  EXPECT_EQ(StaticS::_Money, 777);
  EXPECT_EQ(StaticS::_LevelPlayer, 4);
  EXPECT_EQ(MySkin::_PrefabPlayer, "Skins/Players/2");
  ASSERT_EQ(StaticS::_BackPack.size(), 2u);
  // The restored values were read before the record was written: nothing of the backup is lost.
  for (auto rec : {File().ReadAll(), File().ReadBackup()}) {
    ASSERT_TRUE(rec.ok());
    EXPECT_EQ(*rec.value.Find("_Money"), SaveValue(int32_t(777)));
    EXPECT_EQ(*rec.value.Find("_BackPack"), SaveValue("ammo_pistols:12;axe:1;"));
    EXPECT_EQ(rec.value.size(), std::size(kRecordKeys));
  }
  Frames(2);
  EXPECT_EQ(engine->sceneLoadCount(), loadsBefore + 2) << "the match once, then one reload";
}

TEST_F(ProgressRecordTest, SecondGlobalStateAddsMissingComponentsButDoesNotLoadAgain) {
  Store(FullRecord(10));
  StartInMatch();
  // The stored record says 10, so a second load would show itself by turning 99 back into 10.
  StaticS::_Money = 99;  // memory is the reference from now on
  LogCapture log;
  GameObject* second = AddStaticS("Second");
  Frames(1);
  EXPECT_EQ(StaticS::_Money, 99);
  EXPECT_FALSE(log.Contains("#=> Load data"));
  EXPECT_NE(second->GetComponent<PrefabS>(), nullptr);
  EXPECT_NE(second->GetComponent<Translate>(), nullptr);
  EXPECT_NE(second->GetComponent<TranslateTex>(), nullptr);
}

// A bad piece costs only itself. Of the three inventory pieces axe:lots is dropped, and the blanks
// around 3 do not matter. Of the skins only number 1 loads, and the missing default skin is then
// added behind it, which makes two.
TEST_F(ProgressRecordTest, UnreadableEntriesAreSkippedAndTheRestLoads) {
  SaveRecord r = FullRecord(5);
  r.Set("_BackPack", "axe:lots;ammo_pistols:12;knife: 3 ;");
  r.Set("_SkinDictionary", "Skins/Players/2:maybe;Skins/Players/1:true;");
  Store(r);
  LogCapture log;
  StartInMatch();
  EXPECT_EQ(log.Count("Saved _BackPack entry \"axe:lots\" skipped"), 1);
  EXPECT_EQ(log.Count("Saved _SkinDictionary entry \"Skins/Players/2:maybe\" skipped"), 1);
  ASSERT_EQ(StaticS::_BackPack.size(), 2u);
  EXPECT_EQ(StaticS::_BackPack[0]._NameItem, "ammo_pistols");
  EXPECT_EQ(StaticS::_BackPack[1]._Count, 3);
  ASSERT_EQ(StaticS::_SkinDictionary.size(), 2u);
  EXPECT_EQ(StaticS::_SkinDictionary[0]._PrefabMaterialPath, "Skins/Players/1");
  EXPECT_EQ(StaticS::_SkinDictionary[1]._PrefabMaterialPath, "Skins/Players/0");
  EXPECT_EQ(StaticS::_Money, 5);
}

TEST_F(ProgressRecordTest, SensitivityThatIsNotANumberFallsBackToOne) {
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    SaveRecord r = FullRecord(5);
    r.Set("_Setup_Sensitivity", bad);
    Store(r);
    // Both rounds run in one process. Clearing the flag makes the second start read the file
    // again.
    StaticS::initialization = false;
    LogCapture log;
    StartInMatch();
    EXPECT_FLOAT_EQ(StaticS::_Setup_Sensitivity, 1.0f);
    EXPECT_EQ(log.Count("Saved _Setup_Sensitivity is not a number"), 1);
    EXPECT_EQ(StaticS::_Money, 5) << "the rest of the record still loads";
  }
}

// Paths that climb with dots, use backslashes or start at the root are refused. The single skin
// settings fall back to Skins/Players/0, while list entries are dropped. Only Skins/Players/3 is
// left of the list, and the default skin is added after it.
TEST_F(ProgressRecordTest, TamperedSkinPathsNeverLeaveTheResources) {
  SaveRecord r = FullRecord(5);
  r.Set("_PrefabPlayer", "../../../etc/passwd");
  r.Set("_PrefabPlayerBody", "/etc/shadow");
  r.Set("_SkinDictionary", "..\\secret:True;Skins/../../x:True;Skins/Players/3:False;");
  Store(r);
  LogCapture log;
  StartInMatch();
  EXPECT_EQ(MySkin::_PrefabPlayer, "Skins/Players/0");
  EXPECT_EQ(MySkin::_PrefabPlayerBody, "Skins/Players/0");
  EXPECT_EQ(MySkin::_PrefabPlayerLegs, "Skins/Players/0");
  ASSERT_EQ(StaticS::_SkinDictionary.size(), 2u);
  EXPECT_EQ(StaticS::_SkinDictionary[0]._PrefabMaterialPath, "Skins/Players/3");
  EXPECT_EQ(StaticS::_SkinDictionary[1]._PrefabMaterialPath, "Skins/Players/0");
  // There are four refusals in two wordings. The shorter phrase on the next line is contained in
  // both, so it counts all four, while this one finds two.
  EXPECT_EQ(log.Count("is not a resource path"), 2);
  EXPECT_EQ(log.Count("not a resource path"), 4);
}

// Money and item counts share one rule: a sum past the int32 range stops at the limit instead of
// overflowing, which is undefined for signed numbers. So 2147483642 + 10 gives 2147483647, while 7
// + 30 is a plain 37.
TEST_F(ProgressRecordTest, CountsSaturateAtTheInt32Limits) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  struct Case {
    int32_t a, b, sum;
  } cases[] = {{kMax - 5, 10, kMax}, {kMax, 1, kMax}, {kMin + 1, -5, kMin}, {kMax, -1, kMax - 1}, {7, 30, 37}};
  for (const Case& c : cases) {
    StaticS::_Money = c.a;
    StaticS::_AddMoney(c.b);
    EXPECT_EQ(StaticS::_Money, c.sum) << c.a << " + " << c.b;
    BackPacks item{"ammo_pistols", c.a};
    item._AddCount(c.b);
    EXPECT_EQ(item._Count, c.sum) << c.a << " + " << c.b;
  }
}

// Order, a repeated item and a count of 0 must all survive the round trip. The skin list includes
// Skins/Players/0 on purpose of the comparison: without it the load would add the default skin and
// the saved text would differ.
TEST_F(ProgressRecordTest, SaveAfterLoadReproducesTheStoredTexts) {
  SaveRecord r = FullRecord(3);
  r.Set("_SkinDictionary", "Skins/Players/0:True;Skins/Players/2:False;");
  r.Set("_BackPack", "ammo_pistols:12;axe:1;axe:0;");
  Store(r);
  StartInMatch();
  LoadSaveClass::_SaveData();
  auto rec = File().ReadAll();
  ASSERT_TRUE(rec.ok());
  for (const char* key : kRecordKeys) EXPECT_EQ(*rec.value.Find(key), *r.Find(key)) << key;
}

}  // namespace
}  // namespace bh::test

namespace bh::test {
namespace {

// Start coins count only when no save exists, and only as a whole number in range. 300.0 is
// accepted as 300, while -1, 1.5 and a text leave 0. 2e9 is refused too, although it would fit an
// int32.
TEST_F(ProgressRecordTest, DeveloperStartCoinsGoOnlyToAFreshSaveAndOnlyWhenWhole) {
  struct Case {
    nlohmann::json value;
    bool stored;  // a save file exists already
    int32_t money;
  };
  const Case cases[] = {{300, false, 300}, {300.0, false, 300}, {0, false, 0},     {300, true, 7},
                        {-1, false, 0},    {1.5, false, 0},     {"lots", false, 0}, {2e9, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.dump() + (c.stored ? " stored" : " fresh"));
    // Each round must begin like a new process with an empty disk. The backup has to go as well,
    // or the start could restore the record of the round before.
    RestartProcess();
    std::filesystem::remove(File().path());
    std::filesystem::remove(File().backupPath());
    if (c.stored) Store(FullRecord(7));
    // Has to be set before the match starts, because the value is used during the start-up load.
    engine->settings().Set(StaticS::kDevStartCoins, c.value);
    LogCapture log;
    StartInMatch();
    EXPECT_EQ(StaticS::_Money, c.money);
    // A log line is expected only for a fresh save with a value that was turned down. A plain 0
    // also gives 0 coins but is not a refusal, and with a stored record the setting is not
    // reported.
    const bool refused = !c.stored && c.money == 0 && c.value != 0;
    EXPECT_EQ(log.Contains("dev_start_coins = "), refused);
  }
}

}  // namespace
}  // namespace bh::test
