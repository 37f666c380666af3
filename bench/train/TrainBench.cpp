// The train mode's costs, headless: a "GameBrumbo" frame while the monster
// hunts the wagons (the player riding along), and loading the scene.
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "characters/Brumbo.h"
#include "state/StaticS.h"

namespace {

void BM_GameBrumboFrameChase(benchmark::State& state) {
  auto engine = bh::test::MakeEngine("bench_train_frame");
  engine->settings().Set("probe_address", "");
  engine->LoadSceneNow("GameBrumbo");
  for (int i = 0; i < 60 * 6; ++i) engine->Step(1.0f / 60);  // past the monster's opening
  Brumbo* m = engine->FindObjectOfType<Brumbo>();
  if (!m) return state.SkipWithError("no monster in GameBrumbo");
  double hunting = 0;
  for (auto _ : state) {
    engine->Step(1.0f / 60);
    StaticS::_Lifes = 3;  // the match must not end mid-run
    if (m->_State == Brumbo::kHunting) hunting += 1;
  }
  state.counters["hunting"] = benchmark::Counter(hunting, benchmark::Counter::kAvgIterations);
}
// 40 s of the match after the opening: the train is still far from the end.
BENCHMARK(BM_GameBrumboFrameChase)->Unit(benchmark::kMicrosecond)->Iterations(60 * 40)->Repetitions(5);

void BM_GameBrumboLoad(benchmark::State& state) {
  auto engine = bh::test::MakeEngine("bench_train_load");
  engine->settings().Set("probe_address", "");
  for (auto _ : state) {
    if (!engine->LoadSceneNow("GameBrumbo")) return state.SkipWithError("GameBrumbo did not load");
    engine->Step(1.0f / 60);
  }
}
BENCHMARK(BM_GameBrumboLoad)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
