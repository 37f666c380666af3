#pragma once
// Shared game state is process-wide: the test main puts it back to program start
// before and after every test (SharedState).
#include <filesystem>
#include <fstream>
#include <string>

#include "EngineFixture.h"
#include "flow/CanvasSetup.h"
#include "platform/core/Log.h"
#include "platform/core/SharedState.h"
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

class StateTest : public EngineTest {
 protected:
  SaveFile File() const { return SaveFile::FromSettings(engine->settings(), engine->saveDir()); }
  // A scene object carrying a global-state component; its Start runs next frame.
  GameObject* AddStaticS(const std::string& name = "State") {
    GameObject* g = engine->CreateGameObject(name);
    g->AddComponent<StaticS>();
    return g;
  }
  // A fresh "process": shared fields back to program start, same save folder.
  void RestartProcess() { SharedState::ResetAll(); }
};

}  // namespace bh::test
