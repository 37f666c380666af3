#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/LaunchOptions.h"
#include "platform/core/Settings.h"

namespace bh {

// Turns a command line into a running engine (or a tool command).
class AppLauncher {
 public:
  // The whole program: returns the process exit code (2 for a bad command line).
  static int Main(int argc, char** argv);
  static std::filesystem::path DefaultSaveDir();
  static std::filesystem::path FindResources(const LaunchOptions& o);
  static Settings LoadSettings(const std::filesystem::path& resources, const LaunchOptions& o, bool& ok);
  // Called once the engine exists, before the first scene loads (the game sets
  // its device and language fields here).
  static void SetStartHook(std::function<void(class Engine&)> hook);
  // Work a service starts at launch, before the window opens, so it can run
  // beside the window and GL set-up (the save key derivation), and `finish`,
  // which waits for such work before Main returns (worker threads must not
  // outlive the libraries they use at exit). Register at static initialisation.
  // The options carry the save folder and whether the run is headless.
  using LaunchTask = std::function<void(const Settings&, const LaunchOptions&)>;
  static void AddLaunchTask(LaunchTask start, std::function<void()> finish);
  // Exit code when an error escaped everything else (logged, never an abort).
  static constexpr int kUncaughtExit = 3;

 private:
  static int Run(int argc, char** argv);
};

}  // namespace bh
