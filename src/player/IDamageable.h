#pragma once

// Anything a shot can hurt (characters, coin targets).
class IDamageable {
 public:
  virtual ~IDamageable() = default;
  virtual void Damage(float damageTmp) = 0;
};
