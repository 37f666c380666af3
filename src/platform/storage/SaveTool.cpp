/*
 * Prints a save file's contents or its health for the command line. The "save" command hands its
 * words to Run, which opens the file from the settings and save folder and picks dump or check.
 * The exit code carries the result: 0 for success, 1 when a needed file could not be read, 2 for
 * wrong arguments.
 */
#include "platform/storage/SaveTool.h"

#include <iostream>

#include <nlohmann/json.hpp>

#include "platform/core/AppLauncher.h"
#include "platform/core/LaunchOptions.h"
#include "platform/core/Settings.h"
#include "platform/core/ToolCommands.h"
#include "platform/storage/SaveFile.h"

namespace bh {
namespace {

std::string Shown(const SaveValue& v) {
  // JSON quoting escapes tabs and line breaks, so a text value cannot split its row; the replace
  // handler substitutes invalid UTF-8, where the default one would throw.
  if (auto* t = v.Get<std::string>()) return nlohmann::json(*t).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return v.ToString();
}

// The initializer exists for its side effect: it registers the command during static
// initialization.
const bool kRegistered = [] {
  ToolCommands::Register("save", RunSaveCommand);
  return true;
}();

std::string StateOf(const SaveResult<SaveRecord>& r) {
  if (r) return "ok (" + std::to_string(r.value.size()) + " keys)";
  return SaveErrorName(r.error());
}

}  // namespace

std::filesystem::path SaveTool::SaveDirOf(const LaunchOptions& options) {
  return options.saveDir.empty() ? AppLauncher::DefaultSaveDir() : std::filesystem::path(options.saveDir);
}

int SaveTool::Dump(const SaveFile& file, std::ostream& out, std::ostream& err) {
  auto rec = file.ReadAll();
  if (!rec) {
    err << file.path().string() << ": " << SaveErrorName(rec.error()) << "\n";
    return 1;
  }
  out << file.path().string() << ": " << rec.value.size() << " keys\n";
  for (auto& [key, v] : rec.value.values()) out << key << "\t" << SaveTypeName(v.type()) << "\t" << Shown(v) << "\n";
  return 0;
}

int SaveTool::Check(const SaveFile& file, std::ostream& out) {
  auto main = file.ReadAll();
  auto backup = file.ReadBackup();
  out << file.path().string() << ": " << StateOf(main) << "\n";
  out << file.backupPath().string() << ": " << StateOf(backup) << "\n";
  // Both copies must read well, so a save that has no backup yet also gives 1.
  return main && backup ? 0 : 1;
}

int SaveTool::Run(const std::vector<std::string>& args, const LaunchOptions& options, const Settings& settings,
                  std::ostream& out, std::ostream& err) {
  SaveFile file = SaveFile::FromSettings(settings, SaveDirOf(options));
  if (args.size() == 1 && args[0] == "dump") return Dump(file, out, err);
  if (args.size() == 1 && args[0] == "check") return Check(file, out);
  err << "usage: bluehunt save dump|check [--save-dir DIR]\n";
  return 2;
}

int RunSaveCommand(const std::vector<std::string>& args, const LaunchOptions& options, const Settings& settings) {
  return SaveTool::Run(args, options, settings, std::cout, std::cerr);
}

}  // namespace bh
