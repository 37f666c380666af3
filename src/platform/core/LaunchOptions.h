#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bh {

// Bounds of --fixed-dt in seconds.
constexpr double kMinFixedDt = 1e-6;
constexpr double kMaxFixedDt = 1.0;

// Everything the command line decides.
struct LaunchOptions {
  std::string scene;              // empty: the settings' first scene
  std::string device;             // "mobile" or "desktop"; empty: desktop default
  std::string language;           // override of the system language
  bool headless = false;
  std::optional<long long> frames;
  std::optional<double> seconds;
  std::optional<double> fixedDt;  // a fixed frame step instead of the real clock
  std::optional<uint64_t> seed;
  std::string saveDir;
  std::string resourcesDir;
  std::string inputScript;
  std::string screenshot;
  long long screenshotFrame = 1;
  int width = 1280, height = 720;
  bool fullscreen = false;
  std::vector<std::string> settingOverrides;  // --set key=value
  std::vector<std::string> command;           // e.g. {"save", "dump"}
};

// Parses argv. On a bad or unknown flag returns nullopt with a one-line message.
std::optional<LaunchOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
std::string Usage();

}  // namespace bh
