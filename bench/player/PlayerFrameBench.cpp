// Headless frame cost of the player test level with the player and 30 walking bots.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "characters/BotShuttle.h"
#include "platform/core/Engine.h"
#include "player/FPSController.h"
#include "state/StaticS.h"

namespace {

// Places bots ten to a row, 2.6 apart in x, with rows 2 apart in z: i = 23 gives x = -4.2, z = 18.
// Each walks to a point 18 further along z at the same x, so the columns stay parallel. The "m"
// reference ties the shuttle to the child with that id.
nlohmann::json Walker(int i) {
  const float x = -12.0f + float(i % 10) * 2.6f, z = 14.0f + float(i / 10) * 2.0f;
  return {{"name", "Walker" + std::to_string(i)}, {"position", {x, 0, z}},
          {"components", {{{"type", "NavMeshAgent"}, {"fields", {{"speed", 2.0}, {"radius", 0.35}, {"height", 1.4}}}},
                          {{"type", "BotShuttle"}, {"fields", {{"_Model", {{"ref", "m"}}}, {"_ValueSpeed", 2.0},
                                                               {"_PointB", {x, 0, z + 18}}, {"_PauseTime", 0.5}}}}}},
          {"children", {{{"id", "m"}, {"name", "Model"}, {"scale", {0.6, 0.6, 0.6}},
                         {"components", {{{"type", "SkinnedMeshRenderer"}, {"fields", {{"model", "Models/Character"}}}},
                                         {{"type", "Animator"}, {"fields", {{"controller", "Models/Character"}}}}}}}}}};
}

void BM_PlayerLevelFrame(benchmark::State& state) {
  StaticS::_Device = "mobile";
  auto engine = bh::test::MakeEngine("bench_player");
  if (!engine->LoadSceneNow("PlayerTest")) {
    state.SkipWithError("PlayerTest scene missing");
    return;
  }
  for (int i = 0; i < 2; ++i) engine->Step(1.0f / 60);  // the bootstrap builds the player
  const int have = int(engine->FindObjectsOfType<Bots>().size());
  // Tops the level up to 30 bots. If the scene already has 4, i runs from 4 to 29 and adds 26,
  // leaving the first four grid places unused.
  for (int i = have; i < 30; ++i) engine->Build(Walker(i), nullptr, "bench");
  for (int i = 0; i < 120; ++i) engine->Step(1.0f / 60);
  // An error set before the timed loop makes the library run no iterations of it, so no return is
  // needed here.
  if (!StaticS::_FPSController) state.SkipWithError("no player");
  for (auto _ : state) engine->Step(1.0f / 60);
  state.counters["bots"] = double(engine->FindObjectsOfType<Bots>().size());
}
BENCHMARK(BM_PlayerLevelFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
