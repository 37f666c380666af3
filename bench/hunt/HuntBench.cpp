// The hunt's costs: one headless frame of "Game" while the monster chases the
// player, and a process start up to the first rendered frame of "Policy".
#include <chrono>
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "EngineFixture.h"
#include "characters/BlueMonster.h"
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

// Start, load "Policy", render and read back one frame, exit (offscreen GL).
void BM_StartToFirstPolicyFrame(benchmark::State& state) {
  auto dir = bh::test::FreshDir("bench_start");
  std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") + BLUEHUNT_EXE +
                    " --scene Policy --frames 1 --save-dir " + dir.string() + " > /dev/null 2>&1";
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("bluehunt failed");
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
}
BENCHMARK(BM_StartToFirstPolicyFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
