/*
 * Keeps typed values in one encrypted file, where a save reads the old record, merges the new
 * values and replaces the whole file. Loads pass through ReadRecord, which waits for queued saves,
 * then LoadValue, which checks the type. Queued saves run the same SaveAll from a copy of the
 * object. Backup and restore share one routine that moves the encrypted bytes unchanged after a
 * trial decryption.
 */
#include "platform/storage/SaveFile.h"

#include "platform/core/AppLauncher.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/SaveKeyCache.h"

namespace bh {

// The key of the game's save file is derived while the window opens.
static const bool kPrefetchAtLaunch = [] {
  // The constant exists to run this registration during static initialisation.
  AppLauncher::AddLaunchTask(
      [](const Settings& settings, const LaunchOptions& o) {
        // This SaveFile is a temporary; the callback that later reads the salt holds its own copy
        // of the path.
        SaveFile::FromSettings(settings, o.saveDir).PrefetchKey();
      },
      [] {
        SaveKeyCache::WaitForPrefetch();
        SaveWriter::WaitAll();  // exit waits for the last save
      });
  return true;
}();

SaveFile::SaveFile(std::filesystem::path file, std::string password)
    : file_(std::move(file)), cipher_(std::move(password)) {}

SaveFile SaveFile::FromSettings(const Settings& settings, const std::filesystem::path& dir) {
  // An absolute "save_file" replaces dir altogether, as the path operator does.
  return SaveFile(dir / settings.GetString("save_file", "SaveFile.es3"), settings.GetString("save_password"));
}

std::filesystem::path SaveFile::backupPath() const {
  // Appends instead of swapping the extension: SaveFile.es3 becomes SaveFile.es3.bak.
  std::filesystem::path b = file_;
  b += ".bak";
  return b;
}

bool SaveFile::exists() const {
  // With an error code the check does not throw; a path that cannot be examined counts as absent.
  std::error_code ec;
  return std::filesystem::exists(file_, ec);
}

SaveStatus SaveFile::Logged(SaveStatus s) const {
  // A missing file or key is normal on a first run, so it is returned without a log entry.
  if (!s.ok() && s.error != SaveError::FileMissing && s.error != SaveError::KeyMissing)
    Log::Error("Save file: " + s.message);
  return s;
}

SaveResult<SaveRecord> SaveFile::ReadRecord(const std::filesystem::path& file) const {
  using R = SaveResult<SaveRecord>;
  // The wait names file_ even when the backup is read, because jobs are queued under the main
  // path.
  SaveWriter::WaitFor(file_);  // queued saves first
  auto bytes = AtomicFile::Read(file);
  if (!bytes) return R::Fail(Logged(bytes.status));
  // A wrong password, changed bytes and an undecodable record all end as Damaged; the cipher
  // cannot tell the first two apart.
  auto plain = cipher_.Decrypt(bytes.value);
  auto record = plain ? SaveRecord::Decode(*plain) : std::nullopt;
  if (!record)
    return R::Fail(Logged(SaveStatus::Fail(SaveError::Damaged, file.string() + " cannot be decrypted or is damaged")));
  return R::Of(std::move(*record));
}

SaveResult<SaveValue> SaveFile::LoadValue(const SaveResult<SaveRecord>& rec, const std::string& key,
                                          SaveType type) const {
  using R = SaveResult<SaveValue>;
  // ReadRecord has already logged this failure, so it is passed on without a second entry.
  if (!rec) return R::Fail(rec.status);
  const SaveValue* v = rec.value.Find(key);
  if (!v) return R::Fail(SaveStatus::Fail(SaveError::KeyMissing, "no key \"" + key + "\""));
  if (v->type() != type)
    return R::Fail(Logged(SaveStatus::Fail(SaveError::WrongType, "key \"" + key + "\" holds " +
                                                                     SaveTypeName(v->type()) + ", not " +
                                                                     SaveTypeName(type))));
  return R::Of(*v);
}

template <class T>
SaveResult<T> SaveFile::LoadWithDefault(const SaveResult<SaveRecord>& read, const std::string& key, SaveType type,
                                        T def) const {
  auto v = LoadValue(read, key, type);
  // The dereference relies on LoadValue having matched the type, so T and type must name the same
  // kind.
  if (v) return SaveResult<T>::Of(*v.value.Get<T>());
  // Damage, read errors and a wrong type stay failures; returning the default would hide that a
  // saved value may still exist.
  if (v.error() == SaveError::FileMissing || v.error() == SaveError::KeyMissing) return SaveResult<T>::Of(def);
  return SaveResult<T>::Fail(v.status);
}

SaveResult<int32_t> SaveFile::LoadInt(const std::string& key, int32_t defaultValue) const {
  return LoadInt(ReadAll(), key, defaultValue);
}

SaveResult<float> SaveFile::LoadFloat(const std::string& key, float defaultValue) const {
  return LoadFloat(ReadAll(), key, defaultValue);
}

SaveResult<std::string> SaveFile::LoadText(const std::string& key) const { return LoadText(ReadAll(), key); }

SaveResult<int32_t> SaveFile::LoadInt(const SaveResult<SaveRecord>& read, const std::string& key,
                                      int32_t defaultValue) const {
  return LoadWithDefault<int32_t>(read, key, SaveType::Int, defaultValue);
}

SaveResult<float> SaveFile::LoadFloat(const SaveResult<SaveRecord>& read, const std::string& key,
                                      float defaultValue) const {
  return LoadWithDefault<float>(read, key, SaveType::Float, defaultValue);
}

SaveResult<std::string> SaveFile::LoadText(const SaveResult<SaveRecord>& read, const std::string& key) const {
  auto v = LoadValue(read, key, SaveType::Text);
  if (!v) return SaveResult<std::string>::Fail(v.status);
  return SaveResult<std::string>::Of(*v.value.Get<std::string>());
}

SaveStatus SaveFile::Save(const std::string& key, SaveValue v) {
  // A record with one key is enough, since SaveAll merges it into what the file already holds.
  SaveRecord one;
  one.Set(key, std::move(v));
  return SaveAll(one);
}

SaveStatus SaveFile::SaveAll(const SaveRecord& values) {
  SaveRecord rec;
  // A missing file matches none of the branches below, so the save starts from an empty record.
  auto old = ReadAll();
  if (old) {
    rec = std::move(old.value);
  } else if (old.error() == SaveError::ReadFailed) {
    return old.status;  // never replace a file we merely could not open
  } else if (old.error() == SaveError::Damaged) {
    // The bytes may only need another password: keep them, never write over them.
    auto aside = MoveAside();
    // If the file cannot be moved, the save stops here and the unreadable bytes stay where they
    // are.
    if (!aside) return aside.status;
    Log::Error("Save file: " + file_.string() + " is unreadable; kept as " + aside.value.string() +
               ", starting a new record");
  }
  // Merging into the old record carries keys that `values` does not mention into the rewritten
  // file.
  rec.Merge(values);
  auto bytes = cipher_.Encrypt(rec.Encode());
  // Encryption finishes in memory before Write begins, so a cipher failure never leaves a
  // half-written file.
  if (!bytes) return Logged(SaveStatus::Fail(SaveError::WriteFailed, "cannot encrypt " + file_.string()));
  return Logged(AtomicFile::Write(file_, *bytes));
}

std::filesystem::path SaveFile::UnreadablePath(int n) const {
  std::filesystem::path p = file_;
  p += ".unreadable-" + std::to_string(n);
  return p;
}

SaveResult<std::filesystem::path> SaveFile::MoveAside() const {
  using R = SaveResult<std::filesystem::path>;
  std::error_code ec;
  // Newest is 1; the oldest beyond the few kept goes.
  std::filesystem::remove(UnreadablePath(kUnreadableKept), ec);
  // Runs from old to new: with 3 kept, 2 moves to 3, then 1 to 2, which frees slot 1. The other
  // direction would rename 1 over 2 and lose a copy.
  for (int n = kUnreadableKept - 1; n >= 1; --n)
    if (std::filesystem::exists(UnreadablePath(n), ec)) std::filesystem::rename(UnreadablePath(n), UnreadablePath(n + 1), ec);
  const auto target = UnreadablePath(1);
  // This rename overwrites ec, so errors from the shifting above do not count; only failing to
  // move the file itself does.
  std::filesystem::rename(file_, target, ec);
  if (ec)
    return R::Fail(Logged(SaveStatus::Fail(SaveError::WriteFailed, "cannot move the unreadable " + file_.string() +
                                                                        " aside: " + ec.message())));
  return R::Of(target);
}

SaveWriter::Ticket SaveFile::SaveQueued(const std::string& key, SaveValue v) {
  SaveRecord one;
  // The value moves into a record owned by the job, so the caller's key and value need not outlive
  // this call.
  one.Set(key, std::move(v));
  return SaveAllQueued(std::move(one));
}

SaveWriter::Ticket SaveFile::SaveAllQueued(SaveRecord values) {
  // The job owns a copy: this object may be gone before it runs.
  return SaveWriter::Queue(file_, [f = *this, values = std::move(values)]() mutable { return f.SaveAll(values); });
}

SaveStatus SaveFile::CopyVerified(const std::filesystem::path& from, const std::filesystem::path& to) const {
  // Both directions involve file_, so a queued save must land first: a backup then includes it,
  // and a restore is not overwritten by it.
  SaveWriter::WaitFor(file_);
  auto bytes = AtomicFile::Read(from);
  if (!bytes) return Logged(bytes.status);
  // A copy that cannot be decrypted would only replace one damaged file with another.
  if (!cipher_.Decrypt(bytes.value))
    return Logged(SaveStatus::Fail(SaveError::Damaged, from.string() + " cannot be decrypted; not copied"));
  // Writes the bytes as read, not encrypted again, so the copy keeps its salts and opens with the
  // same password.
  return Logged(AtomicFile::Write(to, bytes.value));
}

SaveStatus SaveFile::CreateBackup() const { return CopyVerified(file_, backupPath()); }

SaveStatus SaveFile::RestoreBackup() const {
  // The backup is only read, so it remains available after a restore, whether that succeeds or
  // fails.
  SaveStatus s = CopyVerified(backupPath(), file_);
  if (s) Log::Info("Save file restored from " + backupPath().string());
  return s;
}

}  // namespace bh
