/*
 * Gives typed access to one save file. Gets, sets and backups first pass through _Setup, which
 * prepares the file on first use; gets then look in a cached record that sets discard. A failed
 * get triggers one restore from the backup, after which the registered writer and a scene reload
 * bring the running game in line.
 */
#include "state/SPlayerPrefs.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SharedState.h"

BH_SHARED_STATE(SPlayerPrefs) {
  r.Field(SPlayerPrefs::initialization).Field(SPlayerPrefs::_RestoreBackup);
  r.Reset(&SPlayerPrefs::Unbind);
}

void SPlayerPrefs::Bind(bh::Engine& engine) {
  bh::Engine* e = &engine;
  // Binding the same engine again keeps the prepared file; another engine drops it with the cached
  // read, and the next _Setup builds anew.
  if (e == engine_ && initialization) return;
  engine_ = e;
  initialization = false;
  settings.reset();
  Forget();
}

void SPlayerPrefs::Unbind() {
  // The record writer stays: it is registered once at program start.
  engine_ = nullptr;
  initialization = false;
  settings.reset();
  Forget();
}

void SPlayerPrefs::_Setup() {
  if (initialization) return;
  if (!engine_) engine_ = bh::Engine::Current();
  if (!engine_) {
    // The flag stays false here, so a later call tries again once an engine runs.
    bh::Log::Error("SPlayerPrefs: no engine is running, the save file is out of reach");
    return;
  }
  // Set before the password check, so that error is logged once; settings then stays empty, gets
  // return their defaults and sets do nothing.
  initialization = true;
  const bh::Settings& s = engine_->settings();
  // The password is a build setting only; without it nothing is read or written.
  if (s.GetString("save_password").empty()) {
    bh::Log::Error("SPlayerPrefs: the setting save_password is missing; progress is not saved");
    return;
  }
  settings.emplace(bh::SaveFile::FromSettings(s, engine_->saveDir()));
}

SPlayerPrefs::OneRead::OneRead() { ++readScopes_; }

SPlayerPrefs::OneRead::~OneRead() {
  // Scopes nest: with two alive the count goes 2, 1, 0, and the cache is dropped at 0.
  if (--readScopes_ == 0) Forget();
}

const bh::SaveResult<bh::SaveRecord>& SPlayerPrefs::Current() {
  // Outside a OneRead the file is read on each call; inside, the record is reused until Forget
  // empties it.
  if (!cache_ || readScopes_ == 0) cache_ = settings->ReadAll();
  return *cache_;
}

// Tries the read, then a restore, then the read once more. As the restore runs once per process, a
// key that fails later just ends at its default.
template <class T, class Load>
T SPlayerPrefs::Read(const std::string& key, const char* failLine, const T& defaultValue, Load load) {
  _Setup();
  if (!settings) return defaultValue;
  auto first = load(*settings, Current());
  if (first) return first.value;
  // A fresh install has no file yet: the recovery below still runs, but that is no error.
  if (first.error() == bh::SaveError::FileMissing)
    bh::Log::Info(failLine + key + " (first start: no save file yet)");
  else
    bh::Log::Error(failLine + key);
  RestoreBackup();
  if (auto r = load(*settings, Current())) return r.value;
  return defaultValue;
}

int32_t SPlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
  return Read(key, "Не могу загрузить int ", defaultValue, [&](const bh::SaveFile& f, const auto& read) {
    return f.LoadInt(read, key, defaultValue);
  });
}

float SPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  return Read(key, "Не могу загрузить float ", defaultValue, [&](const bh::SaveFile& f, const auto& read) {
    return f.LoadFloat(read, key, defaultValue);
  });
}

std::string SPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Read(key, "Не могу загрузить string ", defaultValue,
              [&](const bh::SaveFile& f, const auto& read) { return f.LoadText(read, key); });
}

void SPlayerPrefs::SetInt(const std::string& key, int32_t value) {
  _Setup();
  // The cached record would no longer match what is being saved, so the next get reads anew.
  Forget();
  if (settings) settings->SaveQueued(key, bh::SaveValue(value));
}

void SPlayerPrefs::SetFloat(const std::string& key, float value) {
  _Setup();
  Forget();
  if (settings) settings->SaveQueued(key, bh::SaveValue(value));
}

void SPlayerPrefs::SetString(const std::string& key, const std::string& value) {
  _Setup();
  Forget();
  if (settings) settings->SaveQueued(key, bh::SaveValue(value));
}

void SPlayerPrefs::SetAll(const bh::SaveRecord& values) {
  _Setup();
  Forget();
  if (settings) settings->SaveAllQueued(values);
}

void SPlayerPrefs::_CreateBackup() {
  _Setup();
  if (settings) settings->CreateBackup();
}

SPlayerPrefs::RestoreOutcome SPlayerPrefs::RestoreBackup() {
  if (_RestoreBackup) return RestoreOutcome::AlreadyDone;
  // Set before the work, so a get made by the record writer cannot start a second restore.
  _RestoreBackup = true;
  _Setup();
  Forget();
  // With no backup there is nothing to keep: the record is written from memory.
  const bool fileBack = settings && settings->RestoreBackup().ok();
  const RestoreOutcome outcome = fileBack ? RestoreOutcome::FileBack : RestoreOutcome::NothingBack;
  // Called even when nothing came back, so the writer can create the record from memory before the
  // scene reloads.
  if (recordWriter_) recordWriter_(outcome);
  // Only the engine this store works for, and only while it is the running one.
  if (engine_ && engine_ == bh::Engine::Current() && !engine_->sceneName().empty())
    engine_->LoadScene(engine_->sceneName());
  return outcome;
}

bool SPlayerPrefs::HasKey(const std::string& key) {
  _Setup();
  if (!settings) return false;
  // A file that cannot be read counts as not holding the key.
  const bh::SaveResult<bh::SaveRecord>& read = Current();
  return read.ok() && read.value.Find(key) != nullptr;
}
