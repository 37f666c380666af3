#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "player/IDamageable.h"

// A target that takes shots and pays its coins when its life points run out;
// left more than 100 units behind it is gone unpaid.
class ObjectsMoney : public bh::Component, public IDamageable {
 public:
  int32_t _Lifes = 1;
  int32_t _Money = 2;

  static constexpr float kForgetDistance = 100;

  void Start() override;
  void Update() override;
  void Damage(float damage) override;
  void _CheckLifes();
};
