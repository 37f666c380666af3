// The preference store's reads, writes and once-per-process recovery.
#include "StateFixture.h"
#include "state/LoadSaveClass.h"

namespace bh::test {
namespace {

// Works in the Empty scene, so the reads and writes come from the test itself and not from the
// start-up load of a match.
class SPlayerPrefsTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    ASSERT_TRUE(engine->LoadSceneNow("Empty"));
    // The fixture's own scene load is the baseline, so reloads() counts only what a restore
    // caused.
    loads = engine->sceneLoadCount();
  }
  int reloads() const { return engine->sceneLoadCount() - loads; }
  int loads = 0;
};

// A missing file is no failure for numbers: the default comes back, the restore is not used up and
// no file is created.
TEST_F(SPlayerPrefsTest, NumberReadsWithoutFileGiveTheDefaultQuietly) {
  LogCapture log;
  EXPECT_EQ(SPlayerPrefs::GetInt("_Money", 0), 0);
  EXPECT_EQ(SPlayerPrefs::GetInt("_Policy", -1), -1);
  EXPECT_FLOAT_EQ(SPlayerPrefs::GetFloat("_Setup_Sensitivity", 1.0f), 1.0f);
  Frames(1);
  EXPECT_FALSE(log.Contains("Не могу загрузить"));
  EXPECT_FALSE(SPlayerPrefs::_RestoreBackup);
  EXPECT_EQ(reloads(), 0);
  EXPECT_FALSE(File().exists());
}

// A text read without a file does trigger the restore. It writes all of memory as the record and
// then reads again, so the result is skin 3 from memory and not the default passed in.
TEST_F(SPlayerPrefsTest, TextReadWithoutFileRestoresWritesTheRecordAndReloads) {
  LogCapture log;
  MySkin::_PrefabPlayer = "Skins/Players/3";
  StaticS::_Money = 12;
  EXPECT_EQ(SPlayerPrefs::GetString("_PrefabPlayer", "Skins/Players/0"), "Skins/Players/3");
  EXPECT_EQ(log.Count("Не могу загрузить string _PrefabPlayer"), 1);
  EXPECT_TRUE(SPlayerPrefs::_RestoreBackup);
  auto rec = File().ReadAll();
  ASSERT_TRUE(rec.ok());
  EXPECT_EQ(rec.value.size(), 11u);
  EXPECT_EQ(*rec.value.Find("_Money"), SaveValue(int32_t(12)));
  EXPECT_EQ(reloads(), 0) << "the reload waits for the end of the frame";
  Frames(1);
  EXPECT_EQ(reloads(), 1);
  EXPECT_EQ(engine->sceneName(), "Empty");
}

TEST_F(SPlayerPrefsTest, AFirstStartSaysSoInOneInfoLineNotAnError) {
  std::vector<std::pair<Log::Level, std::string>> lines;
  // The sink receives the level along with the text. It writes into the local vector, so it is
  // removed before the lines are examined.
  int sink = Log::AddSink([&](Log::Level level, const std::string& l) { lines.emplace_back(level, l); });
  SPlayerPrefs::GetString("_PrefabPlayer", "Skins/Players/0");
  Log::RemoveSink(sink);
  int infos = 0;
  for (const auto& [level, line] : lines) {
    if (line.find("Не могу загрузить") == std::string::npos) continue;
    EXPECT_EQ(level, Log::Level::Info) << line;
    EXPECT_NE(line.find("first start: no save file yet"), std::string::npos) << line;
    ++infos;
  }
  EXPECT_EQ(infos, 1);
}

// The restore works once per process. The first read uses it up; the second finds a good file
// without the key, logs the failure and returns the fallback, and the reload count stays at 1.
TEST_F(SPlayerPrefsTest, LaterFailingReadsSkipTheRestoreAndFallBack) {
  SPlayerPrefs::GetString("_PrefabPlayer", "");  // uses up the restore
  Frames(1);
  LogCapture log;
  EXPECT_EQ(SPlayerPrefs::GetString("NoSuchKey", "fallback"), "fallback");
  EXPECT_EQ(log.Count("Не могу загрузить string NoSuchKey"), 1);
  Frames(1);
  EXPECT_EQ(reloads(), 1);
}

TEST_F(SPlayerPrefsTest, TypedValuesRoundTrip) {
  SPlayerPrefs::SetInt("CanvasRate", 1);
  SPlayerPrefs::SetFloat("_Setup_Sensitivity", 0.3f);
  SPlayerPrefs::SetString("_Tasks", "");
  LogCapture log;
  EXPECT_EQ(SPlayerPrefs::GetInt("CanvasRate", 0), 1);
  EXPECT_FLOAT_EQ(SPlayerPrefs::GetFloat("_Setup_Sensitivity", 1), 0.3f);
  // A stored empty text counts as present, so the default x is not returned.
  EXPECT_EQ(SPlayerPrefs::GetString("_Tasks", "x"), "");
  EXPECT_FALSE(log.Contains("Не могу загрузить"));
}

// The int read meets a text and fails, which sets off the restore. With no backup there, the
// record is written anew from memory and replaces the text.
TEST_F(SPlayerPrefsTest, ValueOfAnotherTypeFailsTheRead) {
  SPlayerPrefs::SetString("_Money", "a lot");
  LogCapture log;
  EXPECT_EQ(SPlayerPrefs::GetInt("_Money", 0), 0) << "the record written from memory holds 0";
  EXPECT_EQ(log.Count("Не могу загрузить int _Money"), 1);
}

// The main file is garbage, the backup says 777 and memory says 5. Reading any key, here
// CanvasRate, starts the restore, and the file ends up with 5. During the start-up load the same
// restore would keep the backup's values.
TEST_F(SPlayerPrefsTest, RestoreAfterTheStartUpLoadWritesMemoryOverTheBackup) {
  // Outside the start-up load memory is the reference: the restored file gets the record from memory.
  SaveFile f = File();
  SaveRecord old;
  old.Set("_Money", int32_t(777));
  ASSERT_TRUE(f.SaveAll(old).ok());
  ASSERT_TRUE(f.CreateBackup().ok());
  std::ofstream(f.path(), std::ios::binary | std::ios::trunc) << "garbage";
  StaticS::_Money = 5;
  EXPECT_EQ(SPlayerPrefs::GetInt("CanvasRate", 0), 0);
  auto rec = File().ReadAll();
  ASSERT_TRUE(rec.ok());
  EXPECT_EQ(*rec.value.Find("_Money"), SaveValue(int32_t(5)));
}

}  // namespace
}  // namespace bh::test
