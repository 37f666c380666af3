#include "state/SPlayerPrefs.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "state/LoadSaveClass.h"

void SPlayerPrefs::_Setup() {
  if (initialization) return;
  bh::Engine* engine = bh::Engine::Current();
  if (!engine) {
    bh::Log::Error("SPlayerPrefs: no engine is running, the save file is out of reach");
    return;
  }
  initialization = true;
  const bh::Settings& s = engine->settings();
  // The password is a build setting only; without it nothing is read or written.
  if (s.GetString("save_password").empty()) {
    bh::Log::Error("SPlayerPrefs: the setting save_password is missing; progress is not saved");
    return;
  }
  settings.emplace(bh::SaveFile::FromSettings(s, engine->saveDir()));
}

template <class T, class Load>
T SPlayerPrefs::Read(const std::string& key, const char* failLine, const T& defaultValue, Load load) {
  _Setup();
  if (!settings) return defaultValue;
  if (auto r = load(*settings)) return r.value;
  bh::Log::Error(failLine + key);
  RestoreBackup();
  if (auto r = load(*settings)) return r.value;
  return defaultValue;
}

int32_t SPlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
  return Read(key, "Не могу загрузить int ", defaultValue,
              [&](const bh::SaveFile& f) { return f.LoadInt(key, defaultValue); });
}

float SPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  return Read(key, "Не могу загрузить float ", defaultValue,
              [&](const bh::SaveFile& f) { return f.LoadFloat(key, defaultValue); });
}

std::string SPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Read(key, "Не могу загрузить string ", defaultValue,
              [&](const bh::SaveFile& f) { return f.LoadText(key); });
}

void SPlayerPrefs::SetInt(const std::string& key, int32_t value) {
  _Setup();
  if (settings) settings->SaveQueued(key, bh::SaveValue(value));
}

void SPlayerPrefs::SetFloat(const std::string& key, float value) {
  _Setup();
  if (settings) settings->SaveQueued(key, bh::SaveValue(value));
}

void SPlayerPrefs::SetString(const std::string& key, const std::string& value) {
  _Setup();
  if (settings) settings->SaveQueued(key, bh::SaveValue(value));
}

void SPlayerPrefs::SetAll(const bh::SaveRecord& values) {
  _Setup();
  if (settings) settings->SaveAllQueued(values);
}

void SPlayerPrefs::_CreateBackup() {
  _Setup();
  if (settings) settings->CreateBackup();
}

void SPlayerPrefs::RestoreBackup() {
  if (_RestoreBackup) return;
  _RestoreBackup = true;
  _Setup();
  // The result only matters to the record: with no backup there is nothing to keep.
  const bool fileBack = settings && settings->RestoreBackup().ok();
  LoadSaveClass::_AfterRestore(fileBack);
  if (bh::Engine* engine = bh::Engine::Current(); engine && !engine->sceneName().empty())
    engine->LoadScene(engine->sceneName());
}
