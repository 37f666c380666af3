#pragma once
// Shared game state is process-wide: every test starts from program-start values.
#include <filesystem>
#include <fstream>
#include <string>

#include "EngineFixture.h"
#include "flow/CanvasSetup.h"
#include "platform/core/Log.h"
#include "platform/storage/SaveFile.h"
#include "player/FPSController.h"
#include "player/MySkin.h"
#include "state/EventManager.h"
#include "state/LoadGame.h"
#include "state/Personal.h"
#include "state/PersonalTasks.h"
#include "state/PrefabS.h"
#include "state/SPlayerPrefs.h"
#include "state/StaticS.h"

namespace bh::test {

inline void ResetGameState() {
  StaticS::initialization = false;
  StaticS::_Canvas = nullptr;
  StaticS::_GameMode = 1;
  StaticS::_FPSController = nullptr;
  StaticS::_Tasks.clear();
  StaticS::_BackPack.clear();
  StaticS::_SkinDictionary.clear();
  StaticS::_TaskCurrentID = 0;
  StaticS::_LevelPlayer = 0;
  StaticS::_Money = 0;
  StaticS::_Lifes = 0;
  StaticS::_StatePlayer = "normal";
  StaticS::_Setup_FPS_view = 0;
  StaticS::_Setup_Sensitivity = 1.0f;
  StaticS::_Language = "";
  StaticS::_Device = "mobile";
  SPlayerPrefs::settings.reset();
  SPlayerPrefs::initialization = false;
  SPlayerPrefs::_RestoreBackup = false;
  PersonalTasks::initialization = false;
  Personal::initialization = false;
  MySkin::_PrefabPlayer = MySkin::_PrefabPlayerBody = MySkin::_PrefabPlayerLegs = "Skins/Players/0";
  EventManager::eventManager = nullptr;
  PrefabS::instance = nullptr;
  LoadGame::_TimeGame = 0;
  LoadGame::_StartMoney = 0;
  CanvasSetup::_hideFirstPersonView = false;
}

class StateTest : public EngineTest {
 protected:
  void SetUp() override {
    ResetGameState();
    EngineTest::SetUp();
  }
  void TearDown() override {
    EngineTest::TearDown();
    ResetGameState();
  }
  SaveFile File() const { return SaveFile::FromSettings(engine->settings(), engine->saveDir()); }
  // A scene object carrying a global-state component; its Start runs next frame.
  GameObject* AddStaticS(const std::string& name = "State") {
    GameObject* g = engine->CreateGameObject(name);
    g->AddComponent<StaticS>();
    return g;
  }
  // A fresh "process": shared fields back to program start, same save folder.
  void RestartProcess() { ResetGameState(); }
};

}  // namespace bh::test
