// Frames of the hunt benchmarks for an instruction profile: only the frames
// themselves are collected, not the level's load or start-up wait.
//   valgrind --tool=callgrind --collect-atstart=no hunt_profile chase|bots [FRAMES [WARMUP]]
// WARMUP frames run first, uncollected: the chase benchmark's long runs are
// mostly chasing, its first seconds are not.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "HuntRun.h"

static bool Count(const char* arg, long least, long& out) {
  char* end = nullptr;
  out = std::strtol(arg, &end, 10);
  if (end && !*end && out >= least && out <= 1000000) return true;
  std::fprintf(stderr, "hunt_profile: bad frame count \"%s\"\n", arg);
  return false;
}

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  long frames = 600, warmup = 0;
  if (argc > 2 && !Count(argv[2], 1, frames)) return 2;
  if (argc > 3 && !Count(argv[3], 0, warmup)) return 2;
  if (mode != "chase" && mode != "bots") {
    std::fprintf(stderr, "usage: hunt_profile chase|bots [FRAMES [WARMUP]]\n");
    return 2;
  }
  HuntRun run("hunt_profile", mode == "chase" ? 1 : 30);
  if (!run.error().empty()) {
    std::fprintf(stderr, "hunt_profile: %s\n", run.error().c_str());
    return 1;
  }
  for (long i = 0; i < warmup; ++i) run.Frame();
  const long long chasing = run.chasing(), walking = run.walking(), monsterFrames = run.monsterFrames();
  CALLGRIND_TOGGLE_COLLECT;
  for (long i = 0; i < frames; ++i) run.Frame();
  CALLGRIND_TOGGLE_COLLECT;
  std::printf("frames %ld chasing %lld walking %lld of %lld checksum %.9g\n", frames,
              run.chasing() - chasing, run.walking() - walking, run.monsterFrames() - monsterFrames,
              run.PositionChecksum());
  return 0;
}
