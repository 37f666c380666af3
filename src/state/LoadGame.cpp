/*
 * Start sets the match values before it instantiates the templates, so they are already reset when
 * those objects are created; Update then adds the frame times up into the match clock.
 */
#include "state/LoadGame.h"
#include "platform/core/SharedState.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "state/SetupFlags.h"
#include "state/StaticS.h"

BH_SHARED_STATE(LoadGame) {
  r.Field(LoadGame::_TimeGame).Field(LoadGame::_StartMoney);
}

BH_COMPONENT(LoadGame) {}

void LoadGame::Start() {
  _TimeGame = 0;
  _StartMoney = StaticS::_Money;
  StaticS::_StatePlayer = StaticS::kStateNormal;
  AddComponent<StaticS>();
  bh::Engine& e = engine();
  for (int i = 0; i < int(std::size(kTemplates)); ++i) {
    bh::GameObject* obj = e.Instantiate(kTemplates[i]);
    // A missing template is logged and the loop goes on; at index 2 the canvas pointer becomes
    // null.
    if (!obj) bh::Log::Error(std::string("LoadGame: template \"") + kTemplates[i] + "\" is missing");
    if (i == kCanvasMainIndex) StaticS::_Canvas = obj;
  }
  // Desktop play is first-person only: the settings panel drops that option.
  if (!StaticS::IsMobile()) SetupFlags::_hideFirstPersonView = true;
}

void LoadGame::Update() { _TimeGame += engine().time().deltaTime; }
