#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/storage/SaveCipher.h"
#include "platform/storage/SaveRecord.h"
#include "platform/storage/SaveStatus.h"
#include "platform/storage/SaveWriter.h"

namespace bh {

class Settings;

// The encrypted key-value save file with one backup copy beside it.
// Loads read the file each time (it is small); every save rewrites it
// atomically, directly or on the save writer thread. Failures come back as results and are logged; nothing throws.
class SaveFile {
 public:
  SaveFile(std::filesystem::path file, std::string password);
  // "save_file" and "save_password" from the settings, in `dir`.
  static SaveFile FromSettings(const Settings& settings, const std::filesystem::path& dir);

  const std::filesystem::path& path() const { return file_; }
  std::filesystem::path backupPath() const;
  bool exists() const;
  // Starts deriving the file's key on a worker (done at launch, beside the window set-up).
  void PrefetchKey() const { cipher_.PrefetchKeyFor(file_); }

  // The default when the file or the key is missing; failure when the file
  // cannot be read or decrypted, or the key holds another type.
  SaveResult<int32_t> LoadInt(const std::string& key, int32_t defaultValue) const;
  SaveResult<float> LoadFloat(const std::string& key, float defaultValue) const;
  // Failure also when the file or the key is missing.
  SaveResult<std::string> LoadText(const std::string& key) const;
  // The same loads from one earlier ReadAll(): many keys for one decryption.
  SaveResult<int32_t> LoadInt(const SaveResult<SaveRecord>& read, const std::string& key, int32_t defaultValue) const;
  SaveResult<float> LoadFloat(const SaveResult<SaveRecord>& read, const std::string& key, float defaultValue) const;
  SaveResult<std::string> LoadText(const SaveResult<SaveRecord>& read, const std::string& key) const;

  SaveStatus SaveInt(const std::string& key, int32_t v) { return Save(key, SaveValue(v)); }
  SaveStatus SaveFloat(const std::string& key, float v) { return Save(key, SaveValue(v)); }
  SaveStatus SaveText(const std::string& key, const std::string& v) { return Save(key, SaveValue(v)); }
  SaveStatus Save(const std::string& key, SaveValue v);
  // Several keys in one write.
  SaveStatus SaveAll(const SaveRecord& values);
  // The same write on the save writer thread (SaveWriter): returns at once, the
  // ticket gives the result; errors are logged as for a direct save. Loads,
  // saves and backups of this file wait for it first, so they see it.
  SaveWriter::Ticket SaveQueued(const std::string& key, SaveValue v);
  SaveWriter::Ticket SaveAllQueued(SaveRecord values);

  // Copies the file to its backup; restores the file from the backup.
  SaveStatus CreateBackup() const;
  SaveStatus RestoreBackup() const;

  // Renames the file to NAME.unreadable-1 (older ones shift up, kUnreadableKept kept);
  // a write over an undecryptable file does this first, so no player is wiped.
  static constexpr int kUnreadableKept = 3;
  SaveResult<std::filesystem::path> MoveAside() const;
  std::filesystem::path UnreadablePath(int n) const;

  // Everything in the file or in the backup (dump and check).
  SaveResult<SaveRecord> ReadAll() const { return ReadRecord(file_); }
  SaveResult<SaveRecord> ReadBackup() const { return ReadRecord(backupPath()); }

 private:
  SaveResult<SaveRecord> ReadRecord(const std::filesystem::path& file) const;
  SaveResult<SaveValue> LoadValue(const SaveResult<SaveRecord>& read, const std::string& key, SaveType type) const;
  template <class T>
  SaveResult<T> LoadWithDefault(const SaveResult<SaveRecord>& read, const std::string& key, SaveType type, T def) const;
  SaveStatus CopyVerified(const std::filesystem::path& from, const std::filesystem::path& to) const;
  SaveStatus Logged(SaveStatus s) const;

  std::filesystem::path file_;
  SaveCipher cipher_;
};

}  // namespace bh
