#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bh {
class Collider;
class Rigidbody;
}

// A drop: falls under physics, settles for good on its first contact, and is
// gone when it has not landed within _timeLife seconds.
class RigidbodyObjectSpawn : public bh::Component {
 public:
  bh::Ref<bh::Rigidbody> _Rigidbody;
  float _timeLife = 5.0f;

  static constexpr float kSettleLift = 0.3f;

  void Start() override;
  void OnTriggerEnter(bh::Collider& other) override;
};
