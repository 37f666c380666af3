// The monster mode's cost: one headless frame of "GameMonster" with every
// thief registered and active, the player walking a loop through the level
// so that runners flee, hiders hide and collectors fetch coins.
#include <benchmark/benchmark.h>

#include "EngineFixture.h"
#include "flow/LoadZarvoImMonster.h"
#include "player/FPSController.h"
#include "state/StaticS.h"

namespace {

const bh::vec3 kLoop[] = {{0, 0, -20}, {-18, 0, 0}, {0, 0, 20}, {18, 0, 0}};

void BM_MonsterFrameAllBots(benchmark::State& state) {
  auto engine = bh::test::MakeEngine("bench_monster");
  engine->LoadSceneNow("GameMonster");
  for (int i = 0; i < 6 * 60; ++i) engine->Step(1.0f / 60);
  FPSController* p = StaticS::_FPSController.Get();
  if (!p || LoadZarvoImMonster::_Bots.empty()) {
    state.SkipWithError("no player or no registered thieves in GameMonster");
    return;
  }
  long long frames = 0;
  for (auto _ : state) {
    if (frames % 120 == 0) p->_SetPosition(kLoop[(frames / 120) % 4]);
    engine->Step(1.0f / 60);
    ++frames;
  }
  int active = 0;
  for (const auto& b : LoadZarvoImMonster::_Bots) active += b && b->activeSelf();
  state.counters["bots"] = active;
}
BENCHMARK(BM_MonsterFrameAllBots)->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
