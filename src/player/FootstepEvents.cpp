/*
 * Turns the walk animation's progress into step sounds by watching for a change of step number
 * between frames.
 */
#include "player/FootstepEvents.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Animator.h"
#include "player/ModelSounds.h"

BH_COMPONENT(FootstepEvents) { r.Field("stepsPerCycle", &FootstepEvents::stepsPerCycle); }

void FootstepEvents::LateUpdate() {
  auto* animator = GetComponent<bh::Animator>();
  auto* sounds = GetComponent<ModelSounds>();
  if (!animator || !sounds) return;
  const std::string state = animator->currentStateName();
  if (state != "walk" && state != "walkWeapon") {
    // Forgets the step, so the first frame of the next walk records a number without sounding.
    lastStep_ = -1;
    return;
  }
  // With 2 steps a cycle, time 0.49 gives step 0 and 0.5 gives step 1.
  const int step = static_cast<int>(std::floor(animator->normalizedTime() * stepsPerCycle));
  if (lastStep_ >= 0 && step != lastStep_) sounds->_Step();
  lastStep_ = step;
}
