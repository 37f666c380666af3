#pragma once
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"

// A spider figure that, 10 s after it appears, rises into view from height 5
// to 11 at 2 units a second.
class BrumboPromoSpider : public bh::Component {
 public:
  bool _Start = false;

  static constexpr float kStartHeight = 5;
  static constexpr float kTopHeight = 11;
  static constexpr float kRiseSpeed = 2;
  static constexpr double kDelay = 10;

  void Start() override;
  void Update() override;

 private:
  bh::Coroutine Delay();
};
