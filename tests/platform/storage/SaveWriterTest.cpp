// Saves queued on the writer thread: written in order, seen by later loads,
// their errors logged and returned, all on disk once WaitAll returns.
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "SaveTestUtil.h"
#include "platform/core/Log.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/SaveWriter.h"

namespace bh::test {
namespace {

class SaveWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = FreshDir(std::string("save_writer_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  SaveFile File() const { return SaveFile(dir / "SaveFile.es3", kPassword); }
  std::filesystem::path dir;
};

TEST_F(SaveWriterTest, QueuedSavesLandInOrderAndLoadsSeeThem) {
  SaveFile f = File();
  std::vector<SaveWriter::Ticket> tickets;
  for (int i = 1; i <= 20; ++i) {
    SaveRecord r;
    r.Set("_Money", SaveValue(int32_t(i)));
    if (i % 5 == 0) r.Set("_Level" + std::to_string(i), SaveValue(int32_t(i)));
    tickets.push_back(f.SaveAllQueued(r));
  }
  // No wait here: the load itself waits for the queued saves of its file.
  auto money = f.LoadInt("_Money", 0);
  ASSERT_TRUE(money);
  EXPECT_EQ(money.value, 20);
  for (int i : {5, 10, 15, 20}) EXPECT_EQ(f.LoadInt("_Level" + std::to_string(i), 0).value, i);
  for (auto& t : tickets) EXPECT_TRUE(t.get().ok());
  // A direct save after queued ones comes after them.
  f.SaveQueued("_Money", SaveValue(int32_t(21)));
  ASSERT_TRUE(f.SaveInt("_Gems", 3));
  EXPECT_EQ(f.LoadInt("_Money", 0).value, 21);
}

TEST_F(SaveWriterTest, FailedQueuedSaveIsLoggedAndReturned) {
  // A folder where the file should be: it cannot be read or replaced (also as root).
  std::filesystem::create_directories(dir / "SaveFile.es3");
  SaveFile f = File();
  LogCapture log;
  SaveStatus s = f.SaveQueued("_Money", SaveValue(int32_t(5))).get();
  EXPECT_FALSE(s.ok());
  EXPECT_TRUE(log.Contains("Save file:")) << "the writer thread logs as a direct save does";
}

// What the program does before it returns: the last queued save is on disk
// even when the process ends at once after it.
TEST_F(SaveWriterTest, WaitAllLeavesTheLastQueuedSaveOnDisk) {
  const auto file = dir / "SaveFile.es3";
  const int code = InChild([&] {
    SaveFile f(file, kPassword);
    for (int i = 1; i <= 5; ++i) f.SaveQueued("_Money", SaveValue(int32_t(i)));
    SaveWriter::WaitAll();
    return 0;  // InChild ends the child with _exit: nothing else would write
  });
  ASSERT_EQ(code, 0);
  EXPECT_EQ(SaveFile(file, kPassword).LoadInt("_Money", 0).value, 5);
}

}  // namespace
}  // namespace bh::test
