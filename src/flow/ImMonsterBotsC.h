#pragma once
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"

// Makes a bot one of the thieves of the monster mode: registers it with the
// level a second after it appears, at a speed set by the player's level.
class ImMonsterBotsC : public bh::Component {
 public:
  // Bots that started but have not registered yet; the counter waits for
  // none to be pending before its first count.
  static inline int _Pending = 0;

  static constexpr double kRegisterDelay = 1;
  static constexpr const char* kChangeEvent = "ChangeBots";

  // Speed of the thieves by player level; negative for "keep the authored one".
  static float SpeedForLevel(int level);

  void Start() override;
  void OnDestroy() override;
  void OnDisable() override;
  bh::Coroutine _StartGameVoid();

 private:
  void Settle();
  bool pending_ = false;
};
