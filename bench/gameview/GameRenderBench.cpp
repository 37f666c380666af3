// Frames per second of "Game" drawn in an X11 window (under Xvfb: llvmpipe),
// or through SDL's offscreen driver without a display, at 1280x720 and
// 2400x1080 with the default and the "low" quality: the player's view from
// the start while the monster walks its rounds.
//   xvfb-run -a -s "-screen 0 2560x1440x24" ./bench/gameview/bench_game_render
// Counters: fps, cpu_ms (CPU time of every thread a frame: llvmpipe draws on
// many, and this varies less with the machine's load than fps), draws (camera
// draw calls a frame), shadow_draws, culled, tris (triangles the camera passes send).
// BENCH_RENDER_SET="render_shadows=true" changes single quality settings.
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "BenchDisplay.h"
#include "EngineFixture.h"
#include "platform/core/SdlWindow.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSystem.h"
#include "state/StaticS.h"

namespace {

const char* kQuality[] = {"default", "low"};

double ProcessCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e6 + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec)) / 1e3;
}

std::unique_ptr<bh::Engine> GameEngine(int w, int h, const char* quality) {
  bh::bench::ChooseVideoDriver();
  auto win = bh::SdlWindow::Create("bench", w, h, false);
  if (!win) return nullptr;
  bh::EngineConfig cfg;
  cfg.window = std::move(win);
  auto engine = bh::test::MakeEngine("bench_game_render", std::move(cfg));
  engine->settings().Set("render_quality", quality);
  if (const char* set = std::getenv("BENCH_RENDER_SET")) {
    std::istringstream words(set);
    for (std::string word; words >> word;) engine->settings().Override(word);
  }
  engine->GetSystem<bh::RenderSystem>()->SetQuality(bh::RenderQuality::FromSettings(engine->settings()));
  StaticS::_GameMode = 1;
  if (!engine->LoadSceneNow("Game")) return nullptr;
  return engine;
}

// Args: width, height, quality (0 default, 1 low).
void BM_GameFrame(benchmark::State& state) {
  const char* quality = kQuality[state.range(2)];
  auto engine = GameEngine(int(state.range(0)), int(state.range(1)), quality);
  if (!engine) {
    state.SkipWithError("no offscreen GL window or no Game scene");
    return;
  }
  state.SetLabel(quality);
  for (int i = 0; i < 10; ++i) engine->Step(1.0f / 60);  // shaders, uploads
  const double cpu0 = ProcessCpuMs();
  for (auto _ : state) {
    engine->Step(1.0f / 60);
    StaticS::_Lifes = 3;  // a catch must not end the run
  }
  state.counters["cpu_ms"] = (ProcessCpuMs() - cpu0) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
  const auto st = engine->GetSystem<bh::RenderSystem>()->lastStats();
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = st.drawCalls;
  state.counters["shadow_draws"] = st.shadowDrawCalls;
  state.counters["culled"] = st.culled;
  state.counters["tris"] = double(st.triangles);
}

BENCHMARK(BM_GameFrame)
    ->Args({1280, 720, 0})
    ->Args({1280, 720, 1})
    ->Args({2400, 1080, 0})
    ->Args({2400, 1080, 1})
    ->ArgNames({"w", "h", "low"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
