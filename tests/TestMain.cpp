// Every test binary runs headless: GL through SDL's offscreen driver, no sound
// device. Set here so the binaries behave the same inside and outside ctest.
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/core/SharedState.h"

namespace {
// Every test starts and ends with the process-wide fields at program start, so
// nothing one test changes leaks into the next.
class SharedStateReset : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { bh::SharedState::ResetAll(); }
  void OnTestEnd(const ::testing::TestInfo&) override { bh::SharedState::ResetAll(); }
};
}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("BH_RESOURCES", BH_SOURCE_DIR "/resources", 0);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new SharedStateReset);
  return RUN_ALL_TESTS();
}
