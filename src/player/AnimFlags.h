#pragma once
#include <array>
#include <string>

namespace bh {
class Animator;
}

// The six animator bools that player and characters share; one is on at a time.
class AnimFlags {
 public:
  static constexpr std::array<const char*, 6> kNames{"walk", "idle", "attack", "waving", "walkWeapon", "idleWeapon"};
  // All six off in their fixed order, then `flag` on. Nothing without an animator.
  static void SetOnly(bh::Animator* animator, const std::string& flag);
};
