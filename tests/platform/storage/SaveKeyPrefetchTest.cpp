// The save key derived on a worker at launch: the first read or write waits
// for it and never derives a second time. Each case runs in a fresh process
// so the process-wide key cache starts empty.
#include <filesystem>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "SaveTestUtil.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/SaveKeyCache.h"

namespace bh::test {
namespace {

enum class Before { Nothing, OurFile, Garbage };

struct Case {
  const char* what;
  Before before;
  std::string password;
  int derivations;  // after the prefetch and a save and a load
};

TEST(SaveKeyPrefetch, FirstUseWaitsForTheWorkerInsteadOfDerivingAgain) {
  const Case cases[] = {
      {"no file yet", Before::Nothing, "prefetch-pass", 1},
      {"a file of ours", Before::OurFile, "prefetch-pass", 1},
      {"a file that is not ours", Before::Garbage, "prefetch-pass", 1},
      {"no password: nothing to derive", Before::Nothing, "", 0},
  };
  const auto dir = FreshDir("save_prefetch");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = dir / "SaveFile.es3";
    std::filesystem::remove(file);
    if (c.before == Before::OurFile)
      ASSERT_EQ(InChild([&] { return SaveFile(file, c.password).SaveInt("_Money", 7) ? 0 : 1; }), 0);
    if (c.before == Before::Garbage) WriteBytes(file, std::string(64, 'x'));
    const int code = InChild([&] {
      const int start = SaveKeyCache::derivations();  // the parent's, copied by the fork
      SaveFile f(file, c.password);
      f.PrefetchKey();
      if (!c.password.empty()) {
        const auto before = f.LoadInt("_Money", 0);
        if (c.before == Before::OurFile && (!before || before.value != 7)) return 10;
        if (!f.SaveInt("_Money", 8)) return 11;
        const auto after = f.LoadInt("_Money", 0);
        if (!after || after.value != 8) return 12;
      }
      SaveKeyCache::WaitForPrefetch();
      const int ran = SaveKeyCache::derivations() - start;
      return ran == c.derivations ? 0 : 20 + ran;
    });
    EXPECT_EQ(code, 0);
  }
}

}  // namespace
}  // namespace bh::test
