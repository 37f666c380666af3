#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace bh {

struct LaunchOptions;
class Settings;

// `bluehunt save dump` and `bluehunt save check`: look inside the save file
// without starting the game.
class SaveTool {
 public:
  // args: the words after "save": {"dump"} or {"check"}. Returns the exit code.
  static int Run(const std::vector<std::string>& args, const LaunchOptions& options, const Settings& settings,
                 std::ostream& out, std::ostream& err);
  // --save-dir, else the per-user data folder.
  static std::filesystem::path SaveDirOf(const LaunchOptions& options);

 private:
  static int Dump(const class SaveFile& file, std::ostream& out, std::ostream& err);
  static int Check(const class SaveFile& file, std::ostream& out);
};

// Registered as the "save" tool command; prints to stdout/stderr.
int RunSaveCommand(const std::vector<std::string>& args, const LaunchOptions& options, const Settings& settings);

}  // namespace bh
