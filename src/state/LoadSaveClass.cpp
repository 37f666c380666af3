#include "state/LoadSaveClass.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "player/MySkin.h"
#include "state/SPlayerPrefs.h"
#include "state/SaveListForms.h"
#include "state/StaticS.h"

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
  SPlayerPrefs::SetInt("_TaskCurrentID", StaticS::_TaskCurrentID);
  SPlayerPrefs::SetInt("_LevelPlayer", StaticS::_LevelPlayer);
  SPlayerPrefs::SetInt("_Money", StaticS::_Money);
  SPlayerPrefs::SetString("_PrefabPlayer", MySkin::_PrefabPlayer);
  SPlayerPrefs::SetString("_PrefabPlayerBody", MySkin::_PrefabPlayerBody);
  SPlayerPrefs::SetString("_PrefabPlayerLegs", MySkin::_PrefabPlayerLegs);
  SPlayerPrefs::SetFloat("_Setup_Sensitivity", StaticS::_Setup_Sensitivity);
  SPlayerPrefs::SetInt("_Setup_FPS_view", StaticS::_Setup_FPS_view);
  SPlayerPrefs::SetString("_SkinDictionary", SaveListForms::WriteSkins(StaticS::_SkinDictionary));
  SPlayerPrefs::SetString("_BackPack", SaveListForms::WriteBackPack(StaticS::_BackPack));
  SPlayerPrefs::SetString("_Tasks", SaveListForms::WriteTasks(StaticS::_Tasks));
}

void LoadSaveClass::_LoadData() {
  loading_ = true;
  restoredDuringLoad_ = false;
  ReadRecord();
  if (restoredDuringLoad_) {
    // Read everything again from the restored file, then make sure every key exists.
    ReadRecord();
    _SaveData();
  }
  loading_ = false;
  SPlayerPrefs::_CreateBackup();
  bh::Log::Info("#=> Load data");
}

void LoadSaveClass::_AfterRestore(bool fileBack) {
  if (fileBack && loading_) restoredDuringLoad_ = true;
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
  StaticS::_Setup_FPS_view = SPlayerPrefs::GetInt("_Setup_FPS_view", 0);
}

void LoadSaveClass::ReadSkinPaths() {
  MySkin::_PrefabPlayer = SkinPath("_PrefabPlayer");
  MySkin::_PrefabPlayerBody = SkinPath("_PrefabPlayerBody");
  MySkin::_PrefabPlayerLegs = SkinPath("_PrefabPlayerLegs");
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
