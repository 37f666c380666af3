// Start-up workers step back for the main thread, and only they do: a nice
// value set for the whole process would slow the first frame instead.
#include <thread>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "platform/core/ThreadPriority.h"

namespace bh {
namespace {

TEST(ThreadPriorityTest, OnlyTheCallingWorkerStepsBack) {
  const int mainBefore = getpriority(PRIO_PROCESS, 0);
  int worker = mainBefore;
  std::thread t([&] {
    ThreadPriority::Background();
    worker = getpriority(PRIO_PROCESS, 0);
  });
  t.join();
  EXPECT_GT(worker, mainBefore);
  EXPECT_EQ(getpriority(PRIO_PROCESS, 0), mainBefore);
}

}  // namespace
}  // namespace bh
