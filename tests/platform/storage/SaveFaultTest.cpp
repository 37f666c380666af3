/*
 * Kills a writing process at random moments and checks that the save file still holds one whole
 * generation. The parent saves generation 0, then forks children that count up from what is on
 * disk until SIGKILL. After each kill it reads the file, which must load, match Generation(g)
 * exactly and not go backwards.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "SaveTestUtil.h"
#include "platform/storage/SaveFile.h"

namespace bh {
namespace {

// Content that tells whether a record is one whole generation.
SaveRecord Generation(int32_t g) {
  SaveRecord r;
  r.Set("gen", SaveValue(g));
  // Size and letter both follow g: 27 gives 40027 times 'b', so a mix of generations would not
  // match.
  r.Set("blob", SaveValue(std::string(40000 + g % 977, char('a' + g % 26))));
  r.Set("check", SaveValue(float(g) * 0.5f));
  return r;
}

[[noreturn]] void WriteForever(SaveFile& f) {
  int32_t g = f.LoadInt("gen", 0).value;
  for (;;) f.SaveAll(Generation(++g));
}

TEST(SaveFault, KilledWritesLeaveTheOldOrTheNewFile) {
  auto dir = test::FreshDir("save_fault");
  SaveFile f(dir / "SaveFile.es3", test::kPassword);
  ASSERT_TRUE(f.SaveAll(Generation(0)));  // also derives the key once, for every child
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> delayUs(0, 4000);
  int32_t last = 0;
  int advanced = 0;
  for (int i = 0; i < 150; ++i) {
    pid_t pid = ::fork();
    // The child never returns into the test loop.
    if (pid == 0) WriteForever(f);
    ::usleep(useconds_t(delayUs(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);

    auto rec = f.ReadAll();
    ASSERT_TRUE(rec) << "iteration " << i << ": " << rec.status.message;
    int32_t g = *rec.value.Find("gen")->Get<int32_t>();
    ASSERT_EQ(rec.value, Generation(g)) << "iteration " << i;
    ASSERT_GE(g, last);
    advanced += g > last;
    last = g;
  }
  EXPECT_GT(advanced, 0);  // the children did get writes through
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace bh
