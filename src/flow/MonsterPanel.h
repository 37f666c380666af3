#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "state/StaticS.h"

// The monster mode's panels hang on the scene's main canvas, keeping the
// layout of their own template.
class MonsterPanel {
 public:
  static void AttachToCanvas(bh::Component& panel) {
    if (bh::GameObject* canvas = StaticS::_Canvas.Get()) panel.transform()->SetParent(canvas->transform(), false);
  }
};
