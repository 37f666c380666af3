// Costs of the text tables, screen messages and the loading overlay.
#include <benchmark/benchmark.h>

#include "EngineFixture.h"
#include "state/LoadingOverlay.h"
#include "messages/Message.h"
#include "state/StaticS.h"
#include "text/TranslateTex.h"

namespace {

void BM_MainTableBuild(benchmark::State& state) {
  StaticS::_Language = "Arabic";
  for (auto _ : state) {
    TranslateTex::initialization = false;
    TranslateTex::InitializationRun();
    benchmark::DoNotOptimize(TranslateTex::_TranslateTex.data());
  }
  StaticS::_Language = "";
}
BENCHMARK(BM_MainTableBuild)->Unit(benchmark::kMicrosecond);

// Ten messages alive on the main canvas: one frame of their timers and rise.
void BM_FrameWithTenMessages(benchmark::State& state) {
  auto engine = bh::test::MakeEngine("bench_messages");
  StaticS::_Canvas = engine->Instantiate("Engine/LoadWorld/CanvasMain");
  for (int i = 0; i < 10; ++i) Message::_Spawn("UI/Message", "Not enough coins", 1e9f);
  engine->Step(1.0f / 60);
  for (auto _ : state) engine->Step(1.0f / 60);
  StaticS::_Canvas = nullptr;
}
BENCHMARK(BM_FrameWithTenMessages)->Unit(benchmark::kMicrosecond);

// Spawning one message from its template, through to its first frame.
void BM_MessageSpawn(benchmark::State& state) {
  auto engine = bh::test::MakeEngine("bench_messages_spawn");
  StaticS::_Canvas = engine->Instantiate("Engine/LoadWorld/CanvasMain");
  for (auto _ : state) {
    Message::_Spawn("UI/Message", "Need a key", 0)->GetComponent<Message>()->_SmoothDestroy = false;
    engine->Step(1.0f / 60);
  }
  StaticS::_Canvas = nullptr;
}
BENCHMARK(BM_MessageSpawn)->Unit(benchmark::kMicrosecond);

void BM_LoadingOverlay(benchmark::State& state) {
  auto engine = bh::test::MakeEngine("bench_overlay");
  for (auto _ : state) {
    bh::GameObject* o = LoadingOverlay::Create();
    engine->Destroy(o);
    engine->Step(1.0f / 60);
  }
}
BENCHMARK(BM_LoadingOverlay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
