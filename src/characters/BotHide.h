#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"

class Bots;

// Turns the character beside it into a disguise while a "BotEnemy" pursuer is
// near, and gives it back its own logic two seconds after the last one left.
class BotHide : public bh::Component {
 public:
  std::vector<bh::Ref<bh::GameObject>> _Enemys;
  float _DistanceToEnemy = 0;
  std::string _ObjectToHide;
  bh::Ref<Bots> _Bot;
  int _Count = 0;
  float _TimerWait = 0;
  bh::Ref<bh::GameObject> _HideObject;

  static constexpr double kSearchDelay = 3;
  static constexpr float kNear = 20;
  static constexpr float kHoldSeconds = 2;
  static constexpr float kReleased = -9999;
  static constexpr const char* kEnemyTag = "BotEnemy";

  void Start() override;
  void Update() override;
  // A character switched off while hidden (caught) takes its disguise along.
  void OnDisable() override;

 private:
  bh::Coroutine FindEnemies();
  void Hide(float dt);
  void Release();
};
