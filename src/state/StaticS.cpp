/*
 * Keeps the game state that scenes share and starts it up. Each Start binds the preferences and
 * equips its object, but only the first one in the process goes on to set up defaults, clear the
 * lists and load the progress. The popup and world-text calls go to functions installed in
 * MessageHooks, so they log an error and return null or nothing while no hook is set.
 */
#include "state/StaticS.h"
#include <nlohmann/json.hpp>

#include "platform/core/SharedState.h"

#include "state/LoadingOverlay.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "state/FFunc.h"
#include "state/LoadSaveClass.h"
#include "state/MessageHooks.h"
#include "state/Personal.h"
#include "state/PersonalTasks.h"
#include "state/PrefabS.h"
#include "state/SPlayerPrefs.h"
#include "state/Saturating.h"

BH_SHARED_STATE(StaticS) {
  r.Field(StaticS::initialization)
      .Field(StaticS::_Canvas)
      .Field(StaticS::_GameMode)
      .Field(StaticS::_FPSController)
      .Field(StaticS::_Tasks)
      .Field(StaticS::_BackPack)
      .Field(StaticS::_SkinDictionary)
      .Field(StaticS::_TaskCurrentID)
      .Field(StaticS::_LevelPlayer)
      .Field(StaticS::_Money)
      .Field(StaticS::_Lifes)
      .Field(StaticS::_StatePlayer)
      .Field(StaticS::_Setup_FPS_view)
      .Field(StaticS::_Setup_Sensitivity)
      .Field(StaticS::_Language)
      .Field(StaticS::_Device);
}

BH_COMPONENT(StaticS) {}

void StaticS::_AddMoney(int32_t n) { _Money = Saturating::Add(_Money, n); }

void StaticS::EquipObject() {
  // The text tables sit above the game state: added by their registered names.
  Equip("Translate");
  Equip("TranslateTex");
  if (!GetComponent<PrefabS>()) AddComponent<PrefabS>();
}

// Adds the component unless one with the same type name is already on the object, so repeated
// calls do not double it. A name the registry does not know is logged and left out.
void StaticS::Equip(const char* type) {
  for (auto& c : gameObject()->components())
    if (c->typeName() == type) return;
  const bh::ComponentRegistry::TypeInfo* info = bh::ComponentRegistry::Find(type);
  if (!info) {
    bh::Log::Error(std::string("StaticS: component type \"") + type + "\" is not in this build");
    return;
  }
  gameObject()->AddComponentInstance(info->create());
}

void StaticS::Start() {
  // These two calls come before the flag check because every new StaticS object needs them, not
  // just the first.
  SPlayerPrefs::Bind(engine());
  EquipObject();
  if (initialization) return;
  // Raised before the loading below, so another StaticS starting from here on does not load again.
  initialization = true;
  Personal::_Setup(engine().settings());
  PersonalTasks::Initializate();
  _BackPack.clear();
  _SkinDictionary.clear();
  SPlayerPrefs::_Setup();
  // Asked before _LoadData, so nothing the load does to the store can alter the answer. It needs
  // SPlayerPrefs::_Setup to have run; with no settings object the save does not count as fresh.
  const bool fresh = SPlayerPrefs::settings && !SPlayerPrefs::settings->exists();
  LoadSaveClass::_LoadData();
  // Comes after the load, which could otherwise overwrite the coins.
  if (fresh) GiveDeveloperCoins(engine().settings());
}

void StaticS::GiveDeveloperCoins(const bh::Settings& settings) {
  if (!settings.Has(kDevStartCoins)) return;
  // Anything that is not a number becomes -1 and so fails the range check below.
  const nlohmann::json& v = settings.values()[kDevStartCoins];
  // --set gives numbers as floating point: a whole number is what counts.
  const double n = v.is_number() ? v.get<double>() : -1;
  // The cast drops the fraction, so 2.5 becomes 2, differs and is refused, while 500.0 passes. The
  // range tests stand first to keep large values away from the cast.
  if (n < 0 || n > double(kDevStartCoinsMax) || n != double(int64_t(n))) {
    bh::Log::Error(std::string("Setting ") + kDevStartCoins + " = " + v.dump() + " is not a whole number from 0 to " +
                   std::to_string(kDevStartCoinsMax) + "; ignored");
    return;
  }
  // Replaces the balance instead of adding to it; the upper limit of 1000000 fits int32.
  _Money = int32_t(n);
  bh::Log::Info(std::string("Fresh save: ") + std::to_string(_Money) + " coins from " + kDevStartCoins);
}

namespace {
bh::GameObject* Popup(const char* templatePath, const std::string& text, float seconds, const std::string& icon = "") {
  if (!MessageHooks::popup) {
    bh::Log::Error(std::string("No message display is installed; \"") + templatePath + "\" skipped");
    return nullptr;
  }
  return MessageHooks::popup(templatePath, text, seconds, icon);
}
}  // namespace

bh::GameObject* StaticS::_Message(const std::string& _textTmp, float _timeTmp, const std::string& _path) {
  return Popup("UI/Message", _textTmp, _timeTmp, _path);
}

void StaticS::_MessageDialogLeft(const std::string& _textTmp, float _timeTmp) {
  Popup("UI/DialogLeft", _textTmp, _timeTmp);
}

void StaticS::_MessageDialogRight(const std::string& _textTmp, float _timeTmp) {
  Popup("UI/DialogRight", _textTmp, _timeTmp);
}

bh::GameObject* StaticS::_Message3D(bh::GameObject* _rotateGameObject, bh::Transform* _transformParent,
                                    bh::vec3 _position, const std::string& _text, float _TimerDestroy) {
  if (!MessageHooks::world) {
    bh::Log::Error("No world-text display is installed; a world message is skipped");
    return nullptr;
  }
  return MessageHooks::world(_rotateGameObject, _transformParent, _position, _text, _TimerDestroy);
}

bh::Transform* StaticS::_PlayerTransform() {
  // StaticS.h only forward-declares FPSController, so the player is reached as a plain object and
  // cast to Component. An empty reference gives null here, and callers must check for it.
  auto* player = dynamic_cast<bh::Component*>(_FPSController.GetObject());
  return player ? player->transform() : nullptr;
}

void StaticS::_CreateLoading() { LoadingOverlay::Create(LoadingOverlay::kName); }

bh::GameObject* StaticS::_CreateLoadingGameObject() { return LoadingOverlay::Create(LoadingOverlay::kObjectName); }
