#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/storage/SaveFile.h"

// The game's one door to persistent storage: typed values by key in the
// encrypted save file (written on the save writer thread, off the frame), plus the recovery policy (restore the backup once per
// process, rewrite the record, reload the scene).
class SPlayerPrefs {
 public:
  static constexpr const char* kFileName = "SaveFile.es3";

  static inline std::optional<bh::SaveFile> settings;
  static inline bool initialization = false;
  static inline bool _RestoreBackup = false;

  static int32_t GetInt(const std::string& key, int32_t defaultValue);
  static float GetFloat(const std::string& key, float defaultValue);
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static void SetInt(const std::string& key, int32_t value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  // Several keys in one write of the file (the whole progress record).
  static void SetAll(const bh::SaveRecord& values);

  static void _CreateBackup();
  static void RestoreBackup();
  // Creates `settings` for the running engine's save folder on first use.
  static void _Setup();

 private:
  template <class T, class Load>
  static T Read(const std::string& key, const char* failLine, const T& defaultValue, Load load);
};
