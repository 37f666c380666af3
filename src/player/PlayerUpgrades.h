#pragma once
#include <any>
#include <cstdint>

#include "platform/core/Component.h"

// The player's stats, taken from the worn skin, plus a timed speed change.
class PlayerUpgrades : public bh::Component {
 public:
  float _Power = 0;
  float _Jump = 0;
  int32_t _Lifes = 0;
  float _Speed = 4;
  float _SpeedBoost = 0;
  float _SpeedBoostTime = 0;
  float _CoolDown = 4;

  static constexpr float kSubscribeDelay = 0.5f;
  static constexpr float kAnnounceDelay = 0.5f;

  void Start() override;

  // Reloads the stats of the worn skin and refills the lives.
  void ReloadUpgrades(const std::any& data = {});
  // This frame's speed: the skin's plus the running change.
  float _GetStartSpeed() const;
  void _SetSpeedBoost(float _speed, float _time);
  float _GetSpeedBoost() const { return _SpeedBoost; }
  // A hitting power for one blow, from half to twice the base.
  float _GetPower();
  int32_t _GetMaxLifes() const { return _Lifes; }
  float _GetCoolDown() const { return _CoolDown; }
  float _GetStartJump() const { return _Jump; }
  void _SetStartSpeed(float _setSpeedValue) { _Speed = _setSpeedValue; }
  void _GetCountDownHideBox() {}

 private:
  bh::Coroutine SubscribeLater();
  bh::Coroutine AnnounceLifes();
  bh::Coroutine RunBoost();
  long long boost_ = 0;
};
