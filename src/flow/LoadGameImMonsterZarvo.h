#pragma once
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"

// The game loader of the monster mode: third-person view, the mouth extra on
// the player and an empty backpack.
class LoadGameImMonsterZarvo : public bh::Component {
 public:
  static constexpr double kStartDelay = 3;

  void Start() override;
  bh::Coroutine _StartGameVoid();
};
