// Frame cost of the render demo scenes in an X11 window (under Xvfb:
// llvmpipe), or through SDL's offscreen driver without a display, at 1280x720
// and 2400x1080, with the default and the "low"
// quality: the demo scene alone and with 500 extra lit meshes, and the
// LookDemo room (textures, lamps, shadows).
//   xvfb-run -a -s "-screen 0 2560x1440x24" ./bench/render/bench_render
// Counters: fps, draws (camera draw calls a frame), shadow_draws, culled.
// BENCH_RENDER_SET="render_shadows=false render_sky=false" changes single
// quality settings, to price one feature.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <nlohmann/json.hpp>

#include "BenchDisplay.h"
#include "EngineFixture.h"
#include "platform/core/SdlWindow.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSystem.h"

namespace {

const char* kQuality[] = {"default", "low"};

std::unique_ptr<bh::Engine> DemoEngine(const char* scene, int w, int h, const char* quality) {
  bh::bench::ChooseVideoDriver();
  auto win = bh::SdlWindow::Create("bench", w, h, false);
  if (!win) return nullptr;
  bh::EngineConfig cfg;
  cfg.window = std::move(win);
  auto engine = bh::test::MakeEngine("bench_render", std::move(cfg));
  engine->settings().Set("render_quality", quality);
  if (const char* set = std::getenv("BENCH_RENDER_SET")) {
    std::istringstream words(set);
    for (std::string w; words >> w;) engine->settings().Override(w);
  }
  engine->GetSystem<bh::RenderSystem>()->SetQuality(bh::RenderQuality::FromSettings(engine->settings()));
  if (!engine->LoadSceneNow(scene)) return nullptr;
  return engine;
}

// Boxes only (our blocky levels), or a mix with the round shapes (~600 triangles each).
void AddLitMeshes(bh::Engine& e, int count, bool roundShapes) {
  const char* shapes[] = {"box", "sphere", "cylinder", "capsule"};
  for (int i = 0; i < count; ++i) {
    bh::GameObject* go = e.CreateGameObject("Extra");
    go->transform()->SetPosition(bh::vec3(-5 + (i % 20) * 0.5f, 0.3f + (i / 100) * 0.6f, 3 + ((i / 20) % 5) * 2.0f));
    go->transform()->SetLocalScale(bh::vec3(0.35f));
    auto* r = go->AddComponent<bh::MeshRenderer>();
    r->mesh = roundShapes ? shapes[i % 4] : "box";
    r->SetMaterial(bh::Material::Create(bh::vec4((i % 7) / 7.0f, (i % 5) / 5.0f, (i % 3) / 3.0f, 1)));
  }
}

// Args: width, height, quality (0 default, 1 low).
void RunFrames(benchmark::State& state, const char* scene, int extra, bool roundShapes = false) {
  const char* quality = kQuality[state.range(2)];
  auto engine = DemoEngine(scene, int(state.range(0)), int(state.range(1)), quality);
  if (!engine) {
    state.SkipWithError("no offscreen GL window");
    return;
  }
  state.SetLabel(quality);
  AddLitMeshes(*engine, extra, roundShapes);
  for (int i = 0; i < 10; ++i) engine->Step(1.0f / 60);  // shaders, uploads
  for (auto _ : state) engine->Step(1.0f / 60);
  const auto st = engine->GetSystem<bh::RenderSystem>()->lastStats();
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = st.drawCalls;
  state.counters["shadow_draws"] = st.shadowDrawCalls;
  state.counters["culled"] = st.culled;
}

void BM_DemoScene(benchmark::State& state) { RunFrames(state, "RenderDemo", 0); }
void BM_DemoScenePlus500LitBoxes(benchmark::State& state) { RunFrames(state, "RenderDemo", 500); }
void BM_DemoScenePlus500LitRoundShapes(benchmark::State& state) { RunFrames(state, "RenderDemo", 500, true); }
void BM_LookDemo(benchmark::State& state) { RunFrames(state, "LookDemo", 0); }

void Sizes(benchmark::internal::Benchmark* b) {
  for (int q : {0, 1}) {
    b->Args({1280, 720, q});
    b->Args({2400, 1080, q});
  }
  b->ArgNames({"w", "h", "low"})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
}

BENCHMARK(BM_DemoScene)->Apply(Sizes);
BENCHMARK(BM_DemoScenePlus500LitBoxes)->Apply(Sizes);
BENCHMARK(BM_DemoScenePlus500LitRoundShapes)->Apply(Sizes);
BENCHMARK(BM_LookDemo)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
