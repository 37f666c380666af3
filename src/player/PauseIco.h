#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

// The pause button of the controls layer (Esc on desktop): opens one pause
// panel, and none while another panel already holds the game.
class PauseIco : public bh::Component {
 public:
  static constexpr const char* kPanelPath = "UI/CanvasPause";
  bh::Ref<bh::GameObject> _Pause;  // the panel it opened, while it exists

  void Update() override;
  void _CLick();
};
