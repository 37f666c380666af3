/*
 * Plays the named state once at the start, from a random fraction of its length, if the object has
 * an Animator.
 */
#include "characters/RandomAnimation.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

BH_COMPONENT(RandomAnimation) { r.Field("_nameAnimation", &RandomAnimation::_nameAnimation); }

void RandomAnimation::Start() {
  _Animator = GetComponent<bh::Animator>();
  if (bh::Animator* a = _Animator.Get()) a->Play(_nameAnimation, -1, engine().random().Range(0.0f, 1.0f));
}
