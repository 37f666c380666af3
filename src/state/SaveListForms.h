#pragma once
#include <optional>
#include <string>
#include <vector>

#include "state/BackPacks.h"
#include "state/SkinClasses.h"
#include "state/Tasks.h"

// The saved text forms of the three progress lists: "field:field;" per
// entry, also after the last one. Entries whose numbers or flags do not read
// are skipped with a log line; the rest of the list still loads.
class SaveListForms {
 public:
  static std::string WriteSkins(const std::vector<SkinClasses>& list);
  static std::string WriteBackPack(const std::vector<BackPacks>& list);
  static std::string WriteTasks(const std::vector<Tasks>& list);

  static std::vector<SkinClasses> ReadSkins(const std::string& text);
  static std::vector<BackPacks> ReadBackPack(const std::string& text);
  // Tasks are only updated, never added: pieces naming no task are ignored.
  static void ReadTasks(const std::string& text, std::vector<Tasks>& tasks);

  // Pieces of a stored list, each split into fields (fewer than two pieces: none).
  static std::vector<std::vector<std::string>> Entries(const std::string& text);
  static std::optional<int32_t> ParseInt(const std::string& s);
  // "True" or "False" in any letter case.
  static std::optional<bool> ParseFlag(const std::string& s);
  static const char* FlagText(bool b) { return b ? "True" : "False"; }
  // A skin path stays inside the resources folder.
  static bool SafeSkinPath(const std::string& path);

 private:
  static std::vector<std::string> Split(const std::string& s, char sep);
  static void Skip(const char* key, const std::vector<std::string>& fields, const char* why);
};
