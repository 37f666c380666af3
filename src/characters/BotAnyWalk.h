#pragma once
#include <string>

#include "characters/Bots.h"

// A wanderer: strolls to random reachable points nearby and pauses at each,
// idling or waving.
class BotAnyWalk : public Bots {
 public:
  enum : int { kChoose = 0, kWalk = 1 };

  float _TimeWait = 0;
  std::string _animation;
  bh::vec3 _oldPosition{0};
  float _timeZastryal = 0;

  static constexpr int kMinStep = 4;
  static constexpr int kMaxStep = 9;
  static constexpr float kArrive = 1;
  static constexpr float kStuckSeconds = 0.5f;

  void Start() override;
  void Update() override;

 private:
  void Choose();
  void Walk(float dt);
  int Sign();
};
