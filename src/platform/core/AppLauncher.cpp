/*
 * Takes the program from its command line to an exit code. Main wraps Run so that an escaping
 * exception becomes a log line and an exit code. Run parses the arguments, finds the resources and
 * settings, and then either returns a tool command's result or starts the launch tasks, builds the
 * engine, loads the first scene and runs it. The start hook and the launch tasks sit in
 * function-local statics that must be filled before Run reads them.
 */
#include "platform/core/AppLauncher.h"

#include <cstdlib>
#include <future>
#include <iostream>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/core/InputScript.h"
#include "platform/core/Log.h"
#include "platform/core/ScenePreload.h"
#include "platform/core/SdlWindow.h"
#include "platform/core/ThreadPriority.h"
#include "platform/core/ToolCommands.h"

namespace bh {

namespace fs = std::filesystem;

// Built on first call, so a registration made during static initialisation works whatever order
// the source files are initialised in.
static std::function<void(Engine&)>& StartHook() {
  static std::function<void(Engine&)> hook;
  return hook;
}

void AppLauncher::SetStartHook(std::function<void(Engine&)> hook) { StartHook() = std::move(hook); }

namespace {
struct LaunchWork {
  AppLauncher::LaunchTask start;
  std::function<void()> finish;
};
std::vector<LaunchWork>& LaunchTasks() {
  static std::vector<LaunchWork> tasks;
  return tasks;
}
// Runs every task's finish when Main leaves, whichever way.
struct FinishLaunchTasks {
  // Runs on early returns and while an exception unwinds towards Main's catch. A finish must not
  // throw: destructors are noexcept by default, so the process would terminate instead.
  ~FinishLaunchTasks() {
    for (auto& t : LaunchTasks())
      if (t.finish) t.finish();
  }
};
}  // namespace

void AppLauncher::AddLaunchTask(LaunchTask start, std::function<void()> finish) {
  LaunchTasks().push_back({std::move(start), std::move(finish)});
}

fs::path AppLauncher::DefaultSaveDir() {
  // An empty variable counts as unset. With XDG_DATA_HOME empty and HOME=/home/u the result is
  // /home/u/.local/share/bluehunt.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "bluehunt";
  if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local/share/bluehunt";
  return fs::current_path() / "bluehunt-data";
}

fs::path AppLauncher::FindResources(const LaunchOptions& o) {
  if (!o.resourcesDir.empty()) return o.resourcesDir;
  if (const char* r = std::getenv("BH_RESOURCES"); r && *r) return r;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && fs::exists(exe.parent_path() / "resources/settings.json")) return exe.parent_path() / "resources";
  return BH_DEFAULT_RESOURCES;
}

Settings AppLauncher::LoadSettings(const fs::path& resources, const LaunchOptions& o, bool& ok) {
  Settings s;
  s.LoadFile(resources / "settings.json");
  ok = true;
  // Override stands before ok in the && so that later overrides are still applied after one has
  // failed.
  for (auto& a : o.settingOverrides) ok = s.Override(a) && ok;
  return s;
}

int AppLauncher::Main(int argc, char** argv) {
  // Last line of defence: whatever a loader let through ends the run with a line, not an abort.
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    Log::Error(std::string("Uncaught error: ") + e.what());
  } catch (...) {
    Log::Error("Uncaught error of unknown type");
  }
  return kUncaughtExit;
}

int AppLauncher::Run(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto parsed = ParseCommandLine(args, error);
  if (!parsed) {
    std::cerr << "bluehunt: " << error << "\n";
    return 2;
  }
  LaunchOptions o = std::move(*parsed);
  if (!o.command.empty() && o.command[0] == "help") {
    std::cout << Usage();
    return 0;
  }
  fs::path resources = FindResources(o);
  bool ok = true;
  Settings settings = LoadSettings(resources, o, ok);
  if (o.saveDir.empty()) o.saveDir = DefaultSaveDir().string();
  // A tool command returns from here, so it runs without log file, launch tasks or window. It gets
  // its arguments without its own name: {"x", "a"} passes {"a"}.
  if (!o.command.empty()) {
    const auto* fn = ToolCommands::Find(o.command[0]);
    if (!fn) {
      std::cerr << "bluehunt: unknown command \"" << Log::Escape(o.command[0]) << "\" (see --help)\n";
      return 2;
    }
    return (*fn)(std::vector<std::string>(o.command.begin() + 1, o.command.end()), o, settings);
  }
  Log::OpenFile(o.saveDir);
  // Declared before the first start so that a throwing start still leads to the finishes; a finish
  // may therefore run although its own start never did. It is also destroyed after the engine and
  // the preload below.
  FinishLaunchTasks finishAtReturn;
  for (const LaunchWork& task : LaunchTasks()) task.start(settings, o);

  std::unique_ptr<InputScript> script;
  if (!o.inputScript.empty()) {
    auto s = InputScript::Load(o.inputScript, error);
    if (!s) {
      std::cerr << "bluehunt: " << Log::Escape(error) << "\n";
      return 2;
    }
    script = std::make_unique<InputScript>(std::move(*s));
  }

  std::string scene = o.scene.empty() ? settings.GetString("first_scene", "Policy") : o.scene;
  // Decoding the first scene's models and textures overlaps the window and GL set-up.
  std::future<std::unique_ptr<Resources>> preload;
  if (!o.headless) {
    try {
      // The lambda copies its captures, so the worker shares no locals with this function. The
      // future's destructor waits for the worker, so a return before get() blocks until loading
      // ends.
      preload = std::async(std::launch::async, [resources, scene] {
        ThreadPriority::Background();
        return ScenePreload::Load(resources, scene);
      });
    } catch (const std::system_error&) {
      // No worker to spare: the scene loads everything itself.
    }
  }

  EngineConfig cfg;
  cfg.resourcesDir = resources;
  cfg.saveDir = o.saveDir;
  cfg.headless = o.headless;
  cfg.width = o.width;
  cfg.height = o.height;
  cfg.seed = o.seed.value_or(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  if (!o.headless) {
    cfg.window = SdlWindow::Create(settings.GetString("product_name", "Blue Hunt"), o.width, o.height, o.fullscreen);
    if (!cfg.window) {
      std::cerr << "bluehunt: no window could be opened (try --headless)\n";
      return 1;
    }
  }
  // Moved from here on: anything read from settings, such as the scene name and window title, has
  // to be fetched above.
  cfg.settings = std::move(settings);
  cfg.options = o;
  Engine engine(std::move(cfg));
  if (script) engine.SetInputScript(std::move(script));
  // Waits for the worker and rethrows what it threw. Adopting has to come before LoadSceneNow for
  // the scene to profit from the preloaded resources.
  if (preload.valid()) engine.resources().Adopt(*preload.get());
  if (StartHook()) StartHook()(engine);
  if (!engine.LoadSceneNow(scene)) {
    std::cerr << "bluehunt: scene \"" << Log::Escape(scene) << "\" cannot be loaded\n";
    return 1;
  }
  int code = engine.Run();
  Log::Info("Exit " + std::to_string(code) + " after " + std::to_string(engine.time().frameCount) + " frames");
  return code;
}

}  // namespace bh
