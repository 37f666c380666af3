/*
 * Shuttles an object between its local start position and that point plus offset, one fixed step
 * at a time, waiting at each end.
 */
#include "platform/physics/MovingPlatform.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace bh {

BH_COMPONENT(MovingPlatform) {
  r.Field("offset", &MovingPlatform::offset);
  r.Field("speed", &MovingPlatform::speed);
  r.Field("pauseSeconds", &MovingPlatform::pauseSeconds);
}

void MovingPlatform::Start() { origin_ = transform()->localPosition(); }

void MovingPlatform::FixedUpdate() {
  const float dt = engine().time().deltaTime;
  // A waiting step does not move, even when it uses up the pause.
  if (pause_ > 0) {
    pause_ -= dt;
    return;
  }
  const vec3 target = outward_ ? origin_ + offset : origin_;
  // MoveTowards stops at the target. With speed 2 and dt 0.02 a step covers 0.04.
  const vec3 p = MoveTowards(transform()->localPosition(), target, speed * dt);
  transform()->SetLocalPosition(p);
  if (glm::distance(p, target) < 1e-5f) {
    outward_ = !outward_;
    pause_ = pauseSeconds;
  }
}

}  // namespace bh
