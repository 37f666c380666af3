/*
 * Puts an animator into one state by clearing the shared bools before setting the wanted one.
 */
#include "player/AnimFlags.h"

#include "platform/render/Animator.h"

void AnimFlags::SetOnly(bh::Animator* animator, const std::string& flag) {
  if (!animator) return;
  for (const char* name : kNames) animator->SetBool(name, false);
  animator->SetBool(flag, true);
}
