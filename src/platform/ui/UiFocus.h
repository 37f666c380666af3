#pragma once
#include <vector>

#include "platform/core/Ref.h"

namespace bh {

class Canvas;
class Engine;
class Selectable;

// Gamepad focus for menus: the buttons of the top-most canvas that shows any,
// in layout order (rows top to bottom, each left to right). D-pad or left
// stick moves to the next or previous one, A presses it; the focused one is
// drawn brighter. Nothing is focused while no gamepad is connected.
class UiFocus {
 public:
  static std::vector<Selectable*> Order(const std::vector<Canvas*>& canvasesBackToFront);
  void Step(Engine& engine, const std::vector<Canvas*>& canvasesBackToFront);
  Selectable* focused() const { return focused_.Get(); }

 private:
  void Focus(Selectable* s);
  Ref<Selectable> focused_;
  int stickStep_ = 0;  // the stick's last direction, so a held stick moves once
};

}  // namespace bh
