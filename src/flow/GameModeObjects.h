#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

// What a level holds at each difficulty: when the level is built, every object
// named in one of the three lists is switched on if the current difficulty's
// list names it and off otherwise (a second monster only on Hard, cover that
// Hard takes away). Objects named in no list are left as they are.
class GameModeObjects : public bh::Component {
 public:
  std::vector<bh::Ref<bh::GameObject>> _Ghost;
  std::vector<bh::Ref<bh::GameObject>> _Normal;
  std::vector<bh::Ref<bh::GameObject>> _Hard;

  static constexpr int32_t kGhost = 0;
  static constexpr int32_t kNormal = 1;
  static constexpr int32_t kHard = 2;

  // Before the navigation mesh is baked, so it is baked for what is there.
  void Awake() override;

  // The difficulty a mode number stands for; a number out of range plays Normal.
  static int32_t Mode(int32_t gameMode);
  const std::vector<bh::Ref<bh::GameObject>>& ListFor(int32_t mode) const;
};
