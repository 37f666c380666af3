// The peer-hunt reference scene on our engine.
//   bench_peerhunt headless [--steps 3000]   no window, fixed steps as fast as possible
//   bench_peerhunt rendered [--seconds 10]   1280x720 window, vsync off
//     (BH_PEERHUNT_SHOT=FILE also writes a screenshot of frame 120)
// Prints one figure a line: "FIGURE name value unit".
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "PeerHuntStep.h"
#include "platform/core/Engine.h"
#include "platform/core/SdlWindow.h"
#include "platform/render/RenderSystem.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kStep = 1.0f / 60;
const char* kExecEnv = "BH_PEERHUNT_EXEC_NS";

// Linux reports ru_maxrss in KiB, so 204800 becomes 200. It is the peak of the whole process,
// loading included, not of the timed loop alone.
double PeakRssMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;
}

// Nanoseconds since the epoch rather than since some start in this process, so a stamp taken
// before the exec can be subtracted from one taken after it.
long long RealtimeNs() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

void Figure(const char* name, double value, const char* unit) { std::printf("FIGURE %s %.10g %s\n", name, value, unit); }

// A null window selects headless mode. Returns null when the scene does not load, which callers
// must check before using the engine.
std::unique_ptr<bh::Engine> MakeEngine(std::unique_ptr<bh::Window> window) {
  bh::EngineConfig cfg;
  cfg.resourcesDir = std::filesystem::path(BH_SOURCE_DIR) / "bench" / "peerhunt" / "resources";
  // The process id in the name keeps runs going on at the same time out of each other's saves.
  cfg.saveDir = std::filesystem::temp_directory_path() / ("bh_peerhunt_" + std::to_string(::getpid()));
  std::filesystem::create_directories(cfg.saveDir);
  // Must be read before the window is moved into cfg below; afterwards the pointer is null and
  // every run would count as headless.
  cfg.headless = window == nullptr;
  cfg.seed = 12345;
  cfg.width = 1280;
  cfg.height = 720;
  cfg.window = std::move(window);
  // BH_PEERHUNT_SHOT=FILE: a screenshot of the 120th rendered frame, to look at the scene.
  if (const char* shot = std::getenv("BH_PEERHUNT_SHOT")) {
    cfg.options.screenshot = shot;
    cfg.options.screenshotFrame = 120;
  }
  auto e = std::make_unique<bh::Engine>(std::move(cfg));
  e->time().fixedDeltaTime = kStep;
  if (!e->LoadSceneNow("PeerHunt")) return nullptr;
  return e;
}

bh::PeerHuntStep* StepOf(bh::Engine& e) { return e.FindObjectOfType<bh::PeerHuntStep>(); }

// The figures are totals since the scene started, including the untimed first step. Rendered runs
// stop on time, not on a step count, so their totals and checksum shift with the frame rate;
// compare them only between runs of equal steps.
void Report(const char* mode, bh::PeerHuntStep& s) {
  std::string m = std::string("peerhunt.") + mode + ".";
  Figure((m + "visible_hits").c_str(), double(s.visibleHits()), "rays");
  Figure((m + "path_failures").c_str(), double(s.pathFailures()), "paths");
  Figure((m + "self_hits").c_str(), double(s.selfHits()), "rays");
  Figure((m + "checksum").c_str(), s.PositionChecksum(), "m");
}

int Headless(int steps) {
  auto e = MakeEngine(nullptr);
  if (!e || !StepOf(*e)) return 1;
  e->Step(kStep);  // components start; the steps below are all timed
  auto t0 = Clock::now();
  for (int i = 0; i < steps; ++i) e->Step(kStep);
  const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / steps;
  bh::PeerHuntStep& s = *StepOf(*e);
  Figure("peerhunt.headless.frame", us, "us");
  Report("headless", s);
  Figure("peerhunt.headless.steps", double(s.steps()), "steps");
  Figure("peerhunt.headless.peak_rss", PeakRssMb(), "MB");
  return 0;
}

int Rendered(double seconds) {
  // Time from exec: the first run re-executes itself with the clock in the environment.
  const char* execNs = std::getenv(kExecEnv);
  // Zero stands for "no stamp"; firstMs then becomes -1 and the exec_to_first_frame figure is left
  // out.
  const long long exec = execNs ? std::atoll(execNs) : 0;
  auto window = bh::SdlWindow::Create("peer-hunt", 1280, 720, false);
  if (!window) return 1;
  // With vsync on, fps would be capped at the display's refresh rate.
  window->SetVsync(false);
  auto e = MakeEngine(std::move(window));
  if (!e || !StepOf(*e)) return 1;
  e->Step(kStep);
  const double firstMs = exec ? double(RealtimeNs() - exec) / 1e6 : -1;
  auto* render = e->GetSystem<bh::RenderSystem>();
  long long frames = 0, draws = 0;
  auto t0 = Clock::now();
  double elapsed = 0;
  // The last frame may overrun the limit, so fps divides by the measured time: 6000 frames in
  // 10.004 s give 599.76, not 600.
  while (elapsed < seconds) {
    e->Step(kStep);
    ++frames;
    draws += render ? render->lastDrawCalls() : 0;
    elapsed = std::chrono::duration<double>(Clock::now() - t0).count();
  }
  Figure("peerhunt.rendered.fps", double(frames) / elapsed, "fps");
  Figure("peerhunt.rendered.draw_calls", frames ? double(draws) / double(frames) : 0, "draws/frame");
  Figure("peerhunt.rendered.peak_rss", PeakRssMb(), "MB");
  if (firstMs >= 0) Figure("peerhunt.rendered.exec_to_first_frame", firstMs, "ms");
  Report("rendered", *StepOf(*e));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "headless";
  double amount = 0;
  if (argc > 3 && (std::strcmp(argv[2], "--steps") == 0 || std::strcmp(argv[2], "--seconds") == 0)) {
    char* end = nullptr;
    amount = std::strtod(argv[3], &end);
    // A leftover character rejects input such as "10x", the negated comparison also catches NaN,
    // and the upper bound catches infinity. Without an option, amount stays 0 and the mode's
    // default applies.
    if (!end || *end || !(amount > 0) || amount > 1e6) {
      std::fprintf(stderr, "bench_peerhunt: bad amount \"%s\"\n", argv[3]);
      return 2;
    }
  }
  if (mode == "headless") return Headless(amount > 0 ? int(amount) : 3000);
  if (mode == "rendered") {
    // The first pass stamps the time and replaces itself with the same program and arguments; the
    // second finds the variable and goes on to render. execv returns only on failure, and then
    // this process renders with the stamp it has just set.
    if (!std::getenv(kExecEnv)) {
      setenv(kExecEnv, std::to_string(RealtimeNs()).c_str(), 1);
      execv("/proc/self/exe", argv);
    }
    return Rendered(amount > 0 ? amount : 10);
  }
  std::fprintf(stderr, "usage: bench_peerhunt headless [--steps N] | rendered [--seconds S]\n");
  return 2;
}
