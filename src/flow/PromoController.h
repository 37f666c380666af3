#pragma once
#include "platform/core/Component.h"

// Makes the scene's CanvasMain the global canvas, for set-ups without the
// game bootstrap, so messages and panels still find a canvas.
class PromoController : public bh::Component {
 public:
  void Start() override;
};
