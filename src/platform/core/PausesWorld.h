#pragma once
#include "platform/core/Component.h"

namespace bh {

// Holds the world paused (Engine::HoldPause) while it is enabled: put it on a
// panel and the game stands still for as long as the panel is open.
class PausesWorld : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  // Lets the world go on while the panel stays (a scene change under way).
  static void Release(Component& panel);

 private:
  bool holding_ = false;
};

}  // namespace bh
