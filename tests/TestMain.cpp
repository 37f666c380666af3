// Every test binary runs headless: GL through SDL's offscreen driver, no sound
// device. Set here so the binaries behave the same inside and outside ctest.
#include <cstdlib>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("BH_RESOURCES", BH_SOURCE_DIR "/resources", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
