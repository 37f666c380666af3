#pragma once
#include <string>

#include "platform/core/Component.h"

// The tool in the player's hand, by item key; "" when the hand holds no tool.
class valueTool : public bh::Component {
 public:
  std::string _name;
};
