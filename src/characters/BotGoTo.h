#pragma once
#include <string>

#include "characters/Bots.h"

// Walks once to a fixed place and stays there with a fixed animation.
class BotGoTo : public Bots {
 public:
  bh::Ref<bh::GameObject> PointGo;
  std::string _Animation = "walk";

  void Start() override;
};
