#pragma once
#include "platform/core/Component.h"

// Hides its own object's mesh; colliders and children stay as they are.
class NoRender : public bh::Component {
 public:
  void Start() override;
};
