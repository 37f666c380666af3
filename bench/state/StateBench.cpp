// Progress record writes and reads, event raises and cached spawns.
#include <optional>

#include <benchmark/benchmark.h>

#include "EngineFixture.h"
#include "state/EventManager.h"
#include "state/LoadSaveClass.h"
#include "state/PrefabS.h"
#include "platform/storage/SaveWriter.h"
#include "state/SPlayerPrefs.h"
#include "state/StaticS.h"

namespace {

std::unique_ptr<bh::Engine> Engine(const std::string& name) {
  SPlayerPrefs::_RestoreBackup = true;  // no recovery reloads inside the loop
  auto e = bh::test::MakeEngine(name);
  // Each case's own engine: the store would keep the last case's, gone by now.
  SPlayerPrefs::Bind(*e);
  e->LoadSceneNow("Empty");
  for (int i = 0; i < 20; ++i) StaticS::_BackPack.push_back({"item" + std::to_string(i), i});
  return e;
}

// The frame's share of a save: the record goes to the writer thread, whose
// write is waited for outside the timing (so a count bounds the run).
void BM_SaveData(benchmark::State& state) {
  auto e = Engine("bench_save");
  for (auto _ : state) {
    LoadSaveClass::_SaveData();
    state.PauseTiming();
    bh::SaveWriter::WaitAll();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_ReadRecordKeys(benchmark::State& state) {
  auto e = Engine("bench_read");
  LoadSaveClass::_SaveData();
  for (auto _ : state) benchmark::DoNotOptimize(SPlayerPrefs::GetString("_BackPack", ""));
}
BENCHMARK(BM_ReadRecordKeys)->Unit(benchmark::kMicrosecond);

// The start-up load: every key of the record, then the fresh backup copy.
void BM_LoadData(benchmark::State& state) {
  auto e = Engine("bench_load");
  LoadSaveClass::_SaveData();
  for (auto _ : state) LoadSaveClass::_LoadData();
}
BENCHMARK(BM_LoadData)->Unit(benchmark::kMicrosecond);

// The eleven keys of the record with a decryption each (Arg 0), or all from one read (Arg 1).
void BM_ElevenKeys(benchmark::State& state) {
  auto e = Engine("bench_keys");
  LoadSaveClass::_SaveData();
  const char* ints[] = {"_TaskCurrentID", "_LevelPlayer", "_Money", "_Setup_FPS_view"};
  const char* texts[] = {"_PrefabPlayer", "_PrefabPlayerBody", "_PrefabPlayerLegs", "_SkinDictionary", "_BackPack",
                         "_Tasks"};
  for (auto _ : state) {
    std::optional<SPlayerPrefs::OneRead> once;
    if (state.range(0)) once.emplace();
    for (const char* k : ints) benchmark::DoNotOptimize(SPlayerPrefs::GetInt(k, 0));
    benchmark::DoNotOptimize(SPlayerPrefs::GetFloat("_Setup_Sensitivity", 1));
    for (const char* k : texts) benchmark::DoNotOptimize(SPlayerPrefs::GetString(k, ""));
  }
}
BENCHMARK(BM_ElevenKeys)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_TriggerEvent(benchmark::State& state) {
  auto e = Engine("bench_event");
  e->CreateGameObject("Bus")->AddComponent<EventManager>();
  int n = 0;
  for (int i = 0; i < state.range(0); ++i) EventManager::StartListening("changeMoney", [&n](const std::any&) { ++n; });
  for (auto _ : state) EventManager::TriggerEvent("changeMoney");
  benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_TriggerEvent)->Arg(1)->Arg(10);

void BM_CachedSoundSpawn(benchmark::State& state) {
  auto e = Engine("bench_spawn");
  PrefabS* loader = e->CreateGameObject("Loader")->AddComponent<PrefabS>();
  e->Step(1.0f / 60);
  loader->_Load("Sounds/Standart/click");
  for (auto _ : state) {
    loader->_LoadAsync("Sounds/Standart/click", bh::vec3(0));
    state.PauseTiming();
    e->Step(1.0f / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CachedSoundSpawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
