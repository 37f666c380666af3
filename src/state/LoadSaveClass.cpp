#include "state/LoadSaveClass.h"

#include "platform/core/Engine.h"
#include "state/PlayerSettings.h"

#include <cmath>

#include <algorithm>

#include "platform/core/Log.h"
#include "state/WornSkin.h"
#include "state/SaveListForms.h"
#include "state/StaticS.h"

// The store hands every restore's outcome to the record, which alone knows its keys.
static const bool kRecordWriterRegistered = [] {
  SPlayerPrefs::_SetRecordWriter(&LoadSaveClass::_AfterRestore);
  return true;
}();

namespace {

// A worn-skin path from the file, unless it points outside the resources.
std::string SkinPath(const char* key) {
  std::string path = SPlayerPrefs::GetString(key, LoadSaveClass::kDefaultSkin);
  if (SaveListForms::SafeSkinPath(path)) return path;
  bh::Log::Error(std::string("Saved ") + key + " \"" + path + "\" is not a resource path; wearing the default skin");
  return LoadSaveClass::kDefaultSkin;
}

}  // namespace

void LoadSaveClass::_SaveData() {
  // One write for the whole record: one fsync instead of eleven, and never half a record on disk.
  bh::SaveRecord r;
  r.Set("_TaskCurrentID", StaticS::_TaskCurrentID);
  r.Set("_LevelPlayer", StaticS::_LevelPlayer);
  r.Set("_Money", StaticS::_Money);
  r.Set("_PrefabPlayer", WornSkin::_PrefabPlayer);
  r.Set("_PrefabPlayerBody", WornSkin::_PrefabPlayerBody);
  r.Set("_PrefabPlayerLegs", WornSkin::_PrefabPlayerLegs);
  r.Set("_Setup_Sensitivity", StaticS::_Setup_Sensitivity);
  r.Set("_Setup_FPS_view", StaticS::_Setup_FPS_view);
  r.Set("_SkinDictionary", SaveListForms::WriteSkins(StaticS::_SkinDictionary));
  r.Set("_BackPack", SaveListForms::WriteBackPack(StaticS::_BackPack));
  r.Set("_Tasks", SaveListForms::WriteTasks(StaticS::_Tasks));
  SPlayerPrefs::SetAll(r);
}

void LoadSaveClass::_LoadData() {
  loading_ = true;
  restoredDuringLoad_ = false;
  {
    // Every key from one read and decryption of the file.
    SPlayerPrefs::OneRead once;
    ReadRecord();
    if (restoredDuringLoad_) {
      // Read everything again from the restored file, then make sure every key exists.
      ReadRecord();
      _SaveData();
    }
    PlayerSettings::Load();
  }
  if (bh::Engine* engine = bh::Engine::Current()) PlayerSettings::Apply(*engine);
  loading_ = false;
  SPlayerPrefs::_CreateBackup();
  bh::Log::Info("#=> Load data");
}

void LoadSaveClass::_AfterRestore(SPlayerPrefs::RestoreOutcome outcome) {
  if (outcome == SPlayerPrefs::RestoreOutcome::FileBack && loading_) restoredDuringLoad_ = true;
  else _SaveData();
}

void LoadSaveClass::ReadRecord() {
  ReadNumbers();
  ReadSkinPaths();
  ReadLists();
}

void LoadSaveClass::ReadNumbers() {
  StaticS::_TaskCurrentID = SPlayerPrefs::GetInt("_TaskCurrentID", 0);
  StaticS::_LevelPlayer = SPlayerPrefs::GetInt("_LevelPlayer", 0);
  StaticS::_Money = SPlayerPrefs::GetInt("_Money", 0);
  StaticS::_Setup_Sensitivity = SPlayerPrefs::GetFloat("_Setup_Sensitivity", 1.0f);
  // A tampered file could hold NaN or infinity, which would spin the view away for good.
  if (!std::isfinite(StaticS::_Setup_Sensitivity)) {
    bh::Log::Error("Saved _Setup_Sensitivity is not a number; using 1");
    StaticS::_Setup_Sensitivity = 1.0f;
  }
  StaticS::_Setup_FPS_view = SPlayerPrefs::GetInt("_Setup_FPS_view", 0);
}

void LoadSaveClass::ReadSkinPaths() {
  WornSkin::_PrefabPlayer = SkinPath("_PrefabPlayer");
  WornSkin::_PrefabPlayerBody = SkinPath("_PrefabPlayerBody");
  WornSkin::_PrefabPlayerLegs = SkinPath("_PrefabPlayerLegs");
}

void LoadSaveClass::ReadLists() {
  auto& skins = StaticS::_SkinDictionary;
  skins = SaveListForms::ReadSkins(SPlayerPrefs::GetString("_SkinDictionary", ""));
  const bool hasDefault = std::any_of(skins.begin(), skins.end(),
                                      [](const SkinClasses& s) { return s._PrefabMaterialPath == kDefaultSkin; });
  if (!hasDefault) skins.push_back(SkinClasses{kDefaultSkin, true});
  StaticS::_BackPack = SaveListForms::ReadBackPack(SPlayerPrefs::GetString("_BackPack", ""));
  SaveListForms::ReadTasks(SPlayerPrefs::GetString("_Tasks", ""), StaticS::_Tasks);
}
