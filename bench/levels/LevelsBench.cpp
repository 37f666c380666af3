// Rendered frames of the dressed levels (the menu's room, the lobby, the train
// and the monster modes) with the default and the "low" quality, at 1280x720
// and 2400x1080, in an X11 window (scripts/bench runs it under Xvfb), or
// through SDL's offscreen driver without a display.
// Counters: fps, draws (camera draw calls a frame), culled.
//   build/bench/levels/bench_levels --benchmark_filter=Lobby
// BENCH_RESOURCES=DIR loads the content from another resources folder (to
// compare with an older version of the levels).
#include <cstdlib>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "BenchDisplay.h"
#include "EngineFixture.h"
#include "platform/core/SdlWindow.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSystem.h"

namespace {

const char* kScenes[] = {"Main", "Lobby", "GameBrumbo", "GameMonster"};
const char* kQualities[] = {"default", "low"};

// Args: scene, width, height, quality (0 default, 1 low).
void BM_Level(benchmark::State& state) {
  bh::bench::ChooseVideoDriver();
  auto window = bh::SdlWindow::Create("bench", int(state.range(1)), int(state.range(2)), false);
  if (!window) return state.SkipWithError("no offscreen GL window");
  bh::EngineConfig cfg;
  cfg.window = std::move(window);
  if (const char* dir = std::getenv("BENCH_RESOURCES")) cfg.resourcesDir = dir;
  auto engine = bh::test::MakeEngine("bench_levels", std::move(cfg));
  engine->settings().Set("probe_address", "");
  engine->settings().Set("render_quality", kQualities[state.range(3)]);
  auto* render = engine->GetSystem<bh::RenderSystem>();
  render->SetQuality(bh::RenderQuality::FromSettings(engine->settings()));
  const char* scene = kScenes[state.range(0)];
  if (!engine->LoadSceneNow(scene)) return state.SkipWithError("scene did not load");
  for (int i = 0; i < 30; ++i) engine->Step(1.0f / 60);  // the player's camera, shaders, uploads
  for (auto _ : state) engine->Step(1.0f / 60);
  const auto st = render->lastStats();
  state.SetLabel(std::string(scene) + " " + kQualities[state.range(3)]);
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = st.drawCalls;
  state.counters["culled"] = st.culled;
}

void Cases(benchmark::internal::Benchmark* b) {
  for (int s = 0; s < 4; ++s)
    for (int q : {0, 1}) {
      b->Args({s, 1280, 720, q});
      b->Args({s, 2400, 1080, q});
    }
  b->ArgNames({"scene", "w", "h", "low"})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
}

BENCHMARK(BM_Level)->Apply(Cases);

}  // namespace

BENCHMARK_MAIN();
