// Frame cost of many updating components, and the cost of timed sequences.
#include <benchmark/benchmark.h>

#include "EngineFixture.h"

namespace {

struct Spinner : bh::Component {
  float angle = 0;
  void Update() override { angle += 90.0f * gameObject()->engine().time().deltaTime; }
};

struct Waiter : bh::Component {
  int done = 0;
  bh::Coroutine Once() {
    co_await bh::NextFrame();
    // The increment gives each sequence a result that outlives it, which the benchmark reads once
    // after the loop.
    ++done;
  }
};

void BM_FrameWith10kUpdatingComponents(benchmark::State& state) {
  auto engine = bh::test::MakeEngine("bench_frame");
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) engine->CreateGameObject("o")->AddComponent<Spinner>();
  // Runs outside the timed loop, so one-off work in the first frame after creating the objects
  // stays out of the figure.
  engine->Step(1.0f / 60);
  for (auto _ : state) engine->Step(1.0f / 60);
  // kIsRate divides the total updates by the elapsed time and kInvert flips that, so the stored
  // value is seconds per update: 100 frames of 10000 components in 0.02 s give 2e-8, which the
  // console shows as 20n.
  state.counters["ns_per_component"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWith10kUpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_StartAndFinish10kSequences(benchmark::State& state) {
  auto engine = bh::test::MakeEngine("bench_seq");
  auto* w = engine->CreateGameObject("w")->AddComponent<Waiter>();
  engine->Step(1.0f / 60);
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // All n sequences run on one component and wait at NextFrame together, so a single Step has to
    // resume the whole batch.
    for (int i = 0; i < n; ++i) w->StartCoroutine(w->Once());
    engine->Step(1.0f / 60);  // every one resumes and ends
  }
  benchmark::DoNotOptimize(w->done);
  state.counters["ns_per_sequence"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StartAndFinish10kSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
