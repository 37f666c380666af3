// Opening the skins shop in the menu at 1280x720 (an X11 window under a
// display, else SDL's offscreen driver): from the panel's creation until every preview has been filmed and
// handed to its entry (two frames a skin at least).
//   ninja -C build bench_skins && build/bench/skins/bench_skins
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "BenchDisplay.h"
#include "EngineFixture.h"
#include "platform/core/SdlWindow.h"
#include "skins/PanelSkinItem.h"
#include "skins/SkinsShop.h"

namespace {

std::unique_ptr<bh::Engine> MenuEngine() {
  bh::bench::ChooseVideoDriver();
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  auto win = bh::SdlWindow::Create("bench", 1280, 720, false);
  if (!win) return nullptr;
  bh::EngineConfig cfg;
  cfg.window = std::move(win);
  auto engine = bh::test::MakeEngine("bench_skins", std::move(cfg));
  if (!engine->LoadSceneNow("Main")) return nullptr;
  for (int i = 0; i < 30; ++i) engine->Step(1.0f / 60);  // start-up load, shaders
  return engine;
}

bool AllFilmed(const SkinsShop& shop) {
  if (shop._SkinItems.empty()) return false;
  for (const auto& e : shop._SkinItems)
    if (e && !e->_ReadyRender) return false;
  return true;
}

void BM_OpenShopUntilAllPreviewsFilmed(benchmark::State& state) {
  auto engine = MenuEngine();
  if (!engine) {
    state.SkipWithError("no offscreen GL window or no Main scene");
    return;
  }
  int frames = 0, skins = 0;
  for (auto _ : state) {
    bh::GameObject* panel = engine->Instantiate("Skins/UI/PanelSkins");
    SkinsShop* shop = panel->GetComponent<SkinsShop>();
    frames = 0;
    do {
      engine->Step(1.0f / 60);
      ++frames;
    } while (!AllFilmed(*shop) && frames < 1000);
    skins = int(shop->_SkinItems.size());
    state.PauseTiming();
    bh::Remove(panel);
    engine->Step(1.0f / 60);
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  state.counters["skins"] = skins;
}

BENCHMARK(BM_OpenShopUntilAllPreviewsFilmed)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
