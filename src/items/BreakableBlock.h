#pragma once
#include <string>
#include <vector>

#include "items/Objects.h"

// A block broken by hits with one tool: life points, the damage of the last
// hit, and up to two visible damage stages hidden below 70 and 30.
class BreakableBlock : public Objects {
 public:
  int32_t _Lifes = 100;
  int32_t _damage = 0;

  static constexpr int32_t kFirstStage = 70;
  static constexpr int32_t kSecondStage = 30;

  // The visible damage stages (content: "woods" or "bricks"; none for a box).
  std::vector<bh::Ref<bh::GameObject>> _stages;

  void _Action() override;

 protected:
  BreakableBlock(std::string tool, int textWithout, int32_t lifes);

 private:
  void _textDamage(const std::string& _text);
  void HideStage(size_t i);
  std::string tool_;
  int textWithout_;
};
