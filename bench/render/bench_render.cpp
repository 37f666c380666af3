// Frame cost of the render demo scene at 1280x720 through SDL's offscreen
// driver (EGL + llvmpipe), alone and with 500 extra lit meshes.
//   SDL_VIDEODRIVER=offscreen ./bench/render/bench_render
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "EngineFixture.h"
#include "platform/core/SdlWindow.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace {

std::unique_ptr<bh::Engine> DemoEngine() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  auto win = bh::SdlWindow::Create("bench", 1280, 720, false);
  if (!win) return nullptr;
  bh::EngineConfig cfg;
  cfg.window = std::move(win);
  auto engine = bh::test::MakeEngine("bench_render", std::move(cfg));
  if (!engine->LoadSceneNow("RenderDemo")) return nullptr;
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

void RunFrames(benchmark::State& state, int extra, bool roundShapes = false) {
  auto engine = DemoEngine();
  if (!engine) {
    state.SkipWithError("no offscreen GL window");
    return;
  }
  AddLitMeshes(*engine, extra, roundShapes);
  for (int i = 0; i < 10; ++i) engine->Step(1.0f / 60);  // shaders, uploads
  for (auto _ : state) engine->Step(1.0f / 60);
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = engine->GetSystem<bh::RenderSystem>()->lastDrawCalls();
}

void BM_DemoScene(benchmark::State& state) { RunFrames(state, 0); }
void BM_DemoScenePlus500LitBoxes(benchmark::State& state) { RunFrames(state, 500); }
void BM_DemoScenePlus500LitRoundShapes(benchmark::State& state) { RunFrames(state, 500, true); }

BENCHMARK(BM_DemoScene)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_DemoScenePlus500LitBoxes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_DemoScenePlus500LitRoundShapes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
