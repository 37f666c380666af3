// The hunt's costs: one headless frame of "Game" while the monster chases the
// player, the same level with 30 monsters patrolling and chasing, and a process
// start up to the first rendered frame of "Policy".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "EngineFixture.h"
#include "HuntRun.h"

namespace {

void RunFrames(benchmark::State& state, HuntRun& run) {
  if (!run.error().empty()) {
    state.SkipWithError(run.error().c_str());
    return;
  }
  for (auto _ : state) run.Frame();
  const double n = double(std::max(run.monsterFrames(), 1LL));
  state.counters["chasing"] = double(run.chasing()) / n;
  state.counters["walking"] = double(run.walking()) / n;
}

void BM_GameChaseFrame(benchmark::State& state) {
  HuntRun run("bench_hunt", 1);
  RunFrames(state, run);
}
BENCHMARK(BM_GameChaseFrame)->Unit(benchmark::kMicrosecond)->MinTime(2);

// 30 monsters of the level's own template on its navigation mesh, spread over
// the patrol points; the player keeps away from the nearest one, so some chase
// while the others patrol (and now and then one catches).
void BM_Game30BotsFrame(benchmark::State& state) {
  HuntRun run("bench_hunt_30", 30);
  RunFrames(state, run);
}
BENCHMARK(BM_Game30BotsFrame)->Unit(benchmark::kMicrosecond)->MinTime(2);

// Runs the game on "Policy" for one frame (offscreen GL) and times, from just
// before the start, the log line of the first drawn frame and the exit.
// Mesa keeps llvmpipe's compiled shaders in an on-disk cache (keyed on the
// driver build and the shader): the game's own folder for it, so a start is
// either warm (a start before filled it) or cold (an empty cache, as on a
// player's first start), whatever the machine's user cache holds.
struct StartTimes {
  double firstFrame = -1, exit = -1;
};
StartTimes RunPolicyOnce(const std::string& saveDir, const std::string& shaderCache) {
  const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DIR=" + shaderCache +
                          " " + BLUEHUNT_EXE + " --scene Policy --frames 1 --save-dir " + saveDir + " 2>&1";
  StartTimes t;
  const auto t0 = std::chrono::steady_clock::now();
  auto since = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(); };
  FILE* out = popen(cmd.c_str(), "r");
  if (!out) return t;
  char line[4096];
  while (std::fgets(line, sizeof line, out))
    if (t.firstFrame < 0 && std::strstr(line, "First frame drawn")) t.firstFrame = since();
  if (pclose(out) == 0) t.exit = since();
  return t;
}

// The best and the median run, besides the mean: start-up times on a busy machine scatter widely.
void SpreadCounters(benchmark::State& state, std::vector<double> ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  state.counters["min_ms"] = ms.front();
  state.counters["median_ms"] = ms[ms.size() / 2];
}

enum class Cache { Warm, Cold };

// Times to the first frame (or to the exit) over the runs; the save folder is
// kept, so all but the first run find a save, like a player's later starts.
void StartRuns(benchmark::State& state, Cache cache, bool toExit) {
  const auto dir = bh::test::FreshDir(toExit ? "bench_start_exit" : "bench_start");
  const std::string shaders = (dir / "shader_cache").string();
  if (cache == Cache::Warm) RunPolicyOnce((dir / "save").string(), shaders);
  std::vector<double> ms;
  for (auto _ : state) {
    if (cache == Cache::Cold) std::filesystem::remove_all(shaders);
    StartTimes t = RunPolicyOnce((dir / "save").string(), shaders);
    const double s = toExit ? t.exit : t.firstFrame;
    if (t.firstFrame < 0 || t.exit < 0) state.SkipWithError("bluehunt failed or drew no frame");
    state.SetIterationTime(std::max(s, 0.0));
    ms.push_back(s * 1e3);
  }
  SpreadCounters(state, std::move(ms));
}

void BM_StartToFirstPolicyFrame(benchmark::State& state) { StartRuns(state, Cache::Warm, false); }
BENCHMARK(BM_StartToFirstPolicyFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_StartToFirstPolicyFrameColdShaderCache(benchmark::State& state) { StartRuns(state, Cache::Cold, false); }
BENCHMARK(BM_StartToFirstPolicyFrameColdShaderCache)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The same warm runs to the end of the process: exit also waits for the save
// written at start-up and for the GL driver's threads.
void BM_StartToExitPolicy(benchmark::State& state) { StartRuns(state, Cache::Warm, true); }
BENCHMARK(BM_StartToExitPolicy)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
