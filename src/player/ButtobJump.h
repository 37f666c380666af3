#pragma once
#include "platform/core/Component.h"

// The jump button (and Space): leaves a jump request for the player controller.
class ButtobJump : public bh::Component {
 public:
  static inline bh::Ref<ButtobJump> instance;
  bool _clickJump = false;
  float _timeInterval = 0;  // game time of the last accepted request

  static constexpr float kMinInterval = 0.1f;

  void Start() override;
  void Update() override;
  void _Click();

 private:
  float Now() const;
};
