#pragma once
#include "platform/core/Component.h"

namespace bh {

// Moves its object back and forth between its start and start + offset at a
// constant speed, in the physics step. Colliders on it and its children go
// along (a carrier or a lift).
class MovingPlatform : public Component {
 public:
  vec3 offset{0, 0, 5};
  float speed = 2;
  float pauseSeconds = 0;

  void Start() override;
  void FixedUpdate() override;

 private:
  vec3 origin_{0};
  float pause_ = 0;
  bool outward_ = true;
};

}  // namespace bh
