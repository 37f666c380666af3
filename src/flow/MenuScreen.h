#pragma once
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace bh {
class Engine;
}  // namespace bh

// What the menu and result screens share: a free pointer that clicks never
// capture, and a panel that appears only after a delay.
class MenuScreen {
 public:
  // Unlocks and shows the cursor and keeps it free for the rest of the scene.
  static void FreeCursor(bh::Engine& engine);
  // Hides the panel at once and shows it again after `seconds` of game time.
  static bh::Coroutine Reveal(bh::Ref<bh::GameObject> panel, double seconds);
};
