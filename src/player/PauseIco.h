#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"

// The pause button of the controls layer (Esc on desktop): opens one pause
// panel, and none while another panel already holds the game.
class PauseIco : public bh::Component {
 public:
  static constexpr const char* kPanelPath = "UI/CanvasPause";
  bh::Ref<bh::GameObject> _Pause;  // the panel it opened, while it exists

  void Update() override;
  void _CLick();
  // B or Start pressed this frame: the gamepad's pause (and resume).
  static bool PadPause(const bh::Input& in);
};
