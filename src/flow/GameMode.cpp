#include "flow/GameMode.h"

#include "state/SceneChange.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/MethodBinding.h"
#include "state/StaticS.h"
#include "text/TranslateTex.h"

BH_COMPONENT(GameMode) { r.Field("_Canvas", &GameMode::_Canvas).Field("_Dropdown", &GameMode::_Dropdown); }
BH_METHOD(GameMode, _Play);

void GameMode::Start() {
  TranslateTex::InitializationRun();
  StaticS::_Canvas = _Canvas;
  bh::Dropdown* list = _Dropdown.Get();
  if (!list) return;
  list->options.clear();
  for (int i = 0; i < kModes; ++i) list->options.push_back(TranslateTex::_TranslateTex.at(kFirstTextId + i));
  list->SetValueWithoutNotify(kStartMode);
  list->RefreshShownValue();
}

void GameMode::_Play() {
  if (bh::Dropdown* list = _Dropdown.Get()) StaticS::_GameMode = list->value;
  _LoadScene("Game");
}

void GameMode::_LoadScene(const std::string& name) { SceneChange::_LoadScene(*this, name); }
