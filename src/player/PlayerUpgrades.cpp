/*
 * Copies the worn skin's stats into fields that other code reads through the getters, and repeats
 * this on each changeMySkin event. The life total also goes to StaticS, from where the counter
 * reads it after a delayed changeLifes. A speed boost is kept apart from the base speed and
 * counted down by its own coroutine.
 */
#include "player/PlayerUpgrades.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "player/MySkin.h"
#include "player/SkinData.h"
#include "state/EventManager.h"
#include "state/StaticS.h"

BH_COMPONENT(PlayerUpgrades) {
  r.Field("_Power", &PlayerUpgrades::_Power)
      .Field("_Jump", &PlayerUpgrades::_Jump)
      .Field("_Lifes", &PlayerUpgrades::_Lifes)
      .Field("_Speed", &PlayerUpgrades::_Speed)
      .Field("_CoolDown", &PlayerUpgrades::_CoolDown);
}

void PlayerUpgrades::Start() {
  ReloadUpgrades();
  // Must follow ReloadUpgrades, whose StopAllCoroutines would cancel a subscription still waiting.
  StartCoroutine(SubscribeLater());
}

bh::Coroutine PlayerUpgrades::SubscribeLater() {
  co_await bh::Wait(kSubscribeDelay);
  EventManager::StartListening("changeMySkin", this, &PlayerUpgrades::ReloadUpgrades);
}

void PlayerUpgrades::ReloadUpgrades(const std::any&) {
  // An announcement still waiting from an earlier reload is dropped.
  StopAllCoroutines();
  auto skin = SkinData::Load(engine().resources(), MySkin::_PrefabPlayer);
  if (!skin) {
    bh::Log::Error("PlayerUpgrades: no SkinData on \"" + MySkin::_PrefabPlayer + "\"");
    // The previous stats and lives stay in force when the record is missing or refused.
    return;
  }
  _Power = skin->power;
  _Lifes = skin->lifes;
  _Jump = skin->jumpHeight;
  _Speed = skin->speed;
  _CoolDown = skin->coolDown;
  StaticS::_Lifes = skin->lifes;
  bh::Log::Info("Skin stats of " + MySkin::_PrefabPlayer + ": lives " + std::to_string(_Lifes) + ", speed " +
                std::to_string(_Speed));
  StartCoroutine(AnnounceLifes());
}

bh::Coroutine PlayerUpgrades::AnnounceLifes() {
  co_await bh::Wait(kAnnounceDelay);
  EventManager::TriggerEvent("changeLifes");
}

// A base of 4 with a boost of 2 gives 6; a negative boost slows the player.
float PlayerUpgrades::_GetStartSpeed() const { return _Speed + _SpeedBoost; }

void PlayerUpgrades::_SetSpeedBoost(float _speed, float _time) {
  // A new change replaces the running one.
  StopCoroutine(boost_);
  _SpeedBoost = _speed;
  _SpeedBoostTime = _time;
  boost_ = StartCoroutine(RunBoost());
}

bh::Coroutine PlayerUpgrades::RunBoost() {
  // Frame by frame, so _SpeedBoostTime always says what is left.
  while (_SpeedBoostTime > 0) {
    co_await bh::NextFrame();
    // Time is taken off after the wait, so a positive time lasts at least one frame; zero or less
    // skips the loop and clears the boost.
    _SpeedBoostTime -= engine().time().deltaTime;
  }
  _SpeedBoostTime = 0;
  _SpeedBoost = 0;
}

// Drawn anew on each call: a base of 10 gives 5 to 20.
float PlayerUpgrades::_GetPower() { return engine().random().Range(_Power * 0.5f, _Power * 2); }
