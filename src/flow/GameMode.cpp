/*
 * Fills the dropdown with the difficulty names and preselects one; _Play stores the selected index
 * in StaticS::_GameMode and then loads the Game scene. The dropdown index is the mode number
 * itself, so the order of the options must match the order of the modes.
 */
#include "flow/GameMode.h"

#include "state/SceneChange.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/MethodBinding.h"
#include "platform/core/SharedState.h"
#include "state/StaticS.h"
#include "text/TranslateTex.h"

BH_SHARED_STATE(GameMode) { r.Field(GameMode::_Replay); }

BH_COMPONENT(GameMode) { r.Field("_Canvas", &GameMode::_Canvas).Field("_Dropdown", &GameMode::_Dropdown); }
BH_METHOD(GameMode, _Play);

void GameMode::Start() {
  // Must come before the option loop, which reads entries 35 to 37 of the translation table.
  TranslateTex::InitializationRun();
  StaticS::_Canvas = _Canvas;
  bh::Dropdown* list = _Dropdown.Get();
  if (!list) return;
  list->options.clear();
  for (int i = 0; i < kModes; ++i) list->options.push_back(TranslateTex::_TranslateTex.at(kFirstTextId + i));
  list->SetValueWithoutNotify(FirstChoice());
  list->RefreshShownValue();
}

int GameMode::FirstChoice() {
  const bool known = StaticS::_GameMode >= 0 && StaticS::_GameMode < kModes;
  // On a replay, a stored mode 2 opens on 2, while a stored 5 is out of range and opens on 1.
  // Without a replay the answer is 1.
  return _Replay && known ? StaticS::_GameMode : kStartMode;
}

void GameMode::_Play() {
  _Replay = false;
  if (bh::Dropdown* list = _Dropdown.Get()) StaticS::_GameMode = list->value;
  _LoadScene("Game");
}

void GameMode::_LoadScene(const std::string& name) { SceneChange::_LoadScene(*this, name); }
