/*
 * Passes the late step's dt to each enabled Animator, each evaluated under its own engine guard.
 */
#include "platform/render/AnimationSystem.h"

#include "platform/core/Engine.h"
#include "platform/render/Animator.h"

namespace bh {

BH_SYSTEM(AnimationSystem, Animation);

void AnimationSystem::LateStep(float dt) {
  for (Animator* a : engine_.FindObjectsOfType<Animator>())
    if (a->enabled()) engine_.Guard(a, "animation", [&] { a->Evaluate(dt); });
}

}  // namespace bh
