#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/storage/SaveFile.h"

namespace bh {
class Engine;
}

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
  // Whether the file holds the key (no error line, no restore when it does not).
  static bool HasKey(const std::string& key);
  static void SetInt(const std::string& key, int32_t value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  // Several keys in one write of the file (the whole progress record).
  static void SetAll(const bh::SaveRecord& values);

  static void _CreateBackup();

  enum class RestoreOutcome { AlreadyDone, NothingBack, FileBack };
  // Restores the backup (once per process), has the record rewritten and
  // reloads the active scene; says what the restore brought back.
  static RestoreOutcome RestoreBackup();
  // Who rewrites the whole record from memory after a restore (the progress
  // record registers itself; the store does not know the record's keys).
  using RecordWriter = void (*)(RestoreOutcome);
  static void _SetRecordWriter(RecordWriter writer) { recordWriter_ = writer; }

  // Uses this engine's settings and save folder from now on.
  static void Bind(bh::Engine& engine);
  // Forgets the bound engine, the file and any cached read (program start).
  static void Unbind();
  // Creates `settings` on first use (for the running engine unless one was bound).
  static void _Setup();

  // While one is alive, gets take their values from a single read and
  // decryption of the file (read again after a write or a restore).
  class OneRead {
   public:
    OneRead();
    ~OneRead();
    OneRead(const OneRead&) = delete;
    OneRead& operator=(const OneRead&) = delete;
  };

 private:
  template <class T, class Load>
  static T Read(const std::string& key, const char* failLine, const T& defaultValue, Load load);
  static const bh::SaveResult<bh::SaveRecord>& Current();
  static void Forget() { cache_.reset(); }

  static inline bh::Engine* engine_ = nullptr;
  static inline RecordWriter recordWriter_ = nullptr;
  static inline int readScopes_ = 0;
  static inline std::optional<bh::SaveResult<bh::SaveRecord>> cache_;
};
