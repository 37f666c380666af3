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
#include "characters/BlueMonster.h"
#include "characters/ClassPoints0.h"
#include "player/FPSController.h"
#include "state/StaticS.h"

namespace {

// Keeps the player ahead of the monster: back to the hall corner farther from it.
void KeepAhead(BlueMonster& m, FPSController& p) {
  bh::vec3 mp = m.transform()->position();
  if (glm::distance(mp, p.transform()->position()) > 8) return;
  bh::vec3 a(-11, 0, 21), b(11, 0, 39);
  p._SetPosition(glm::distance(mp, a) > glm::distance(mp, b) ? a : b);
}

void BM_GameChaseFrame(benchmark::State& state) {
  auto engine = bh::test::MakeEngine("bench_hunt");
  StaticS::_GameMode = 1;
  engine->LoadSceneNow("Game");
  for (int i = 0; i < 10; ++i) engine->Step(1.0f / 60);
  BlueMonster* m = engine->FindObjectOfType<BlueMonster>();
  FPSController* p = StaticS::_FPSController.Get();
  if (!m || !p) {
    state.SkipWithError("no monster or player in Game");
    return;
  }
  p->_SetPosition(bh::vec3(0, 0, 20));
  long long chasing = 0, frames = 0;
  for (auto _ : state) {
    engine->Step(1.0f / 60);
    StaticS::_Lifes = 3;  // never let the hunt end mid-run
    KeepAhead(*m, *p);
    chasing += m->_State == 2;
    ++frames;
  }
  state.counters["chasing"] = frames ? double(chasing) / double(frames) : 0;
}
BENCHMARK(BM_GameChaseFrame)->Unit(benchmark::kMicrosecond)->MinTime(2);

// 30 monsters of the level's own template on its navigation mesh, spread over
// the patrol points; the player keeps away from the nearest one, so some chase
// while the others patrol (and now and then one catches).
void BM_Game30BotsFrame(benchmark::State& state) {
  constexpr int kBots = 30;
  auto engine = bh::test::MakeEngine("bench_hunt_30");
  StaticS::_GameMode = 1;
  engine->LoadSceneNow("Game");
  for (int i = 0; i < 10; ++i) engine->Step(1.0f / 60);
  std::vector<bh::vec3> points;
  for (ClassPoints0* p : engine->FindObjectsOfType<ClassPoints0>()) points.push_back(p->transform()->position());
  FPSController* p = StaticS::_FPSController.Get();
  if (points.empty() || !p || engine->FindObjectsOfType<BlueMonster>().empty()) {
    state.SkipWithError("no patrol points, monster or player in Game");
    return;
  }
  for (int i = int(engine->FindObjectsOfType<BlueMonster>().size()); i < kBots; ++i) {
    const bh::vec3 ring(float(i % 3) - 1, 0, float(i / 3 % 3) - 1);
    engine->Instantiate("Bots/Enemy/BlueMonster", points[i % points.size()] + ring, bh::quat(1, 0, 0, 0));
  }
  std::vector<BlueMonster*> bots = engine->FindObjectsOfType<BlueMonster>();
  if (int(bots.size()) != kBots) {
    state.SkipWithError("the monster template did not instantiate");
    return;
  }
  p->_SetPosition(bh::vec3(0, 0, 20));
  // Past the monsters' start-up wait for their patrol points.
  for (int i = 0; i < 6 * 60; ++i) {
    engine->Step(1.0f / 60);
    StaticS::_Lifes = 3;
  }
  long long chasing = 0, walking = 0, frames = 0;
  for (auto _ : state) {
    engine->Step(1.0f / 60);
    StaticS::_Lifes = 3;
    BlueMonster* nearest = bots[0];
    for (BlueMonster* m : bots) {
      chasing += m->_State == BlueMonster::kChasing;
      walking += m->_State == BlueMonster::kWalking;
      if (glm::distance(m->transform()->position(), p->transform()->position()) <
          glm::distance(nearest->transform()->position(), p->transform()->position()))
        nearest = m;
    }
    KeepAhead(*nearest, *p);
    ++frames;
  }
  const double n = double(std::max(frames, 1LL) * kBots);
  state.counters["chasing"] = double(chasing) / n;
  state.counters["walking"] = double(walking) / n;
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
