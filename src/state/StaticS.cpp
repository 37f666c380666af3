#include "state/StaticS.h"
#include "platform/core/SharedState.h"

#include "flow/LoadingOverlay.h"
#include "messages/Message.h"
#include "messages/Message3D.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "state/FFunc.h"
#include "state/LoadSaveClass.h"
#include "state/Personal.h"
#include "state/PersonalTasks.h"
#include "state/PrefabS.h"
#include "state/SPlayerPrefs.h"
#include "state/Saturating.h"
#include "text/Translate.h"
#include "text/TranslateTex.h"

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
  if (!GetComponent<Translate>()) AddComponent<Translate>();
  if (!GetComponent<TranslateTex>()) AddComponent<TranslateTex>();
  if (!GetComponent<PrefabS>()) AddComponent<PrefabS>();
}

void StaticS::Start() {
  SPlayerPrefs::Bind(engine());
  EquipObject();
  if (initialization) return;
  initialization = true;
  Personal::_Setup(engine().settings());
  PersonalTasks::Initializate();
  _BackPack.clear();
  _SkinDictionary.clear();
  SPlayerPrefs::_Setup();
  const bool fresh = SPlayerPrefs::settings && !SPlayerPrefs::settings->exists();
  LoadSaveClass::_LoadData();
  if (fresh) GiveDeveloperCoins(engine().settings());
}

void StaticS::GiveDeveloperCoins(const bh::Settings& settings) {
  if (!settings.Has(kDevStartCoins)) return;
  const nlohmann::json& v = settings.values()[kDevStartCoins];
  // --set gives numbers as floating point: a whole number is what counts.
  const double n = v.is_number() ? v.get<double>() : -1;
  if (n < 0 || n > double(kDevStartCoinsMax) || n != double(int64_t(n))) {
    bh::Log::Error(std::string("Setting ") + kDevStartCoins + " = " + v.dump() + " is not a whole number from 0 to " +
                   std::to_string(kDevStartCoinsMax) + "; ignored");
    return;
  }
  _Money = int32_t(n);
  bh::Log::Info(std::string("Fresh save: ") + std::to_string(_Money) + " coins from " + kDevStartCoins);
}

bh::GameObject* StaticS::_Message(const std::string& _textTmp, float _timeTmp, const std::string& _path) {
  bh::GameObject* obj = Message::_Spawn("UI/Message", _textTmp, _timeTmp);
  if (!obj || _path.empty()) return obj;
  Message* m = obj->GetComponent<Message>();
  bh::Image* ico = m ? m->_Ico.Get() : nullptr;
  if (!ico) return obj;
  ico->sprite = FFunc::__LoadSprite(_path);
  // The template's icon is see-through while it has nothing to show.
  if (ico->sprite) ico->color.a = 1;
  return obj;
}

void StaticS::_MessageDialogLeft(const std::string& _textTmp, float _timeTmp) {
  Message::_Spawn("UI/DialogLeft", _textTmp, _timeTmp);
}

void StaticS::_MessageDialogRight(const std::string& _textTmp, float _timeTmp) {
  Message::_Spawn("UI/DialogRight", _textTmp, _timeTmp);
}

bh::GameObject* StaticS::_Message3D(bh::GameObject* _rotateGameObject, bh::Transform* _transformParent,
                                    bh::vec3 _position, const std::string& _text, float _TimerDestroy) {
  return Message3D::_Spawn(_rotateGameObject, _transformParent, _position, _text, _TimerDestroy);
}

void StaticS::_CreateLoading() { LoadingOverlay::Create(LoadingOverlay::kName); }

bh::GameObject* StaticS::_CreateLoadingGameObject() { return LoadingOverlay::Create(LoadingOverlay::kObjectName); }
