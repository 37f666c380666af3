// Cost of the save file: a 20-key progress record written with fsync (directly
// and queued to the writer thread), and read back.
#include <unistd.h>

#include <filesystem>

#include <benchmark/benchmark.h>

#include "platform/storage/SaveFile.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchDir() {
  auto d = fs::temp_directory_path() / ("bh_bench_storage_" + std::to_string(::getpid()));
  fs::create_directories(d);
  return d;
}

bh::SaveRecord TwentyKeys() {
  bh::SaveRecord r;
  for (int i = 0; i < 8; ++i) r.Set("_Int" + std::to_string(i), bh::SaveValue(int32_t(i * 1000)));
  for (int i = 0; i < 6; ++i) r.Set("_Float" + std::to_string(i), bh::SaveValue(float(i) * 0.1f));
  for (int i = 0; i < 6; ++i) r.Set("_Text" + std::to_string(i), bh::SaveValue(std::string(60, char('a' + i))));
  return r;
}

void BM_Save20KeysWithFsync(benchmark::State& state) {
  bh::SaveFile f(BenchDir() / "SaveFile.es3", "bench-pass");
  bh::SaveRecord r = TwentyKeys();
  f.SaveAll(r);  // derives the key outside the timing
  for (auto _ : state) benchmark::DoNotOptimize(f.SaveAll(r));
}
BENCHMARK(BM_Save20KeysWithFsync)->Unit(benchmark::kMicrosecond);

// What a save costs the frame now: handing the record to the writer thread.
// The write itself (and its fsyncs) is waited for outside the timing, so the
// run is bounded by a count, not by timed seconds.
void BM_SaveQueued20Keys(benchmark::State& state) {
  bh::SaveFile f(BenchDir() / "SaveFile.es3", "bench-pass");
  bh::SaveRecord r = TwentyKeys();
  f.SaveAll(r);
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.SaveAllQueued(r));
    state.PauseTiming();
    bh::SaveWriter::WaitFor(f.path());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SaveQueued20Keys)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_Load20Keys(benchmark::State& state) {
  bh::SaveFile f(BenchDir() / "SaveFile.es3", "bench-pass");
  f.SaveAll(TwentyKeys());
  for (auto _ : state) benchmark::DoNotOptimize(f.ReadAll());
}
BENCHMARK(BM_Load20Keys)->Unit(benchmark::kMicrosecond);

void BM_LoadOneInt(benchmark::State& state) {
  bh::SaveFile f(BenchDir() / "SaveFile.es3", "bench-pass");
  f.SaveAll(TwentyKeys());
  for (auto _ : state) benchmark::DoNotOptimize(f.LoadInt("_Int3", 0));
}
BENCHMARK(BM_LoadOneInt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
