#pragma once
#include "platform/core/Component.h"

// Minimal world-item base: the player's use key calls _Action on it. The item
// subsystem owns the full class; this stands in until it lands.
class Objects : public bh::Component {
 public:
  virtual void _Action() {}
};
