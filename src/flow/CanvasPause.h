#pragma once
#include <string>

#include "platform/core/Component.h"

// The pause panel: the game stands still while it is open (its PausesWorld
// component); resume, settings, or back to the main menu. Nothing is saved.
class CanvasPause : public bh::Component {
 public:
  void Update() override;
  void _Resume();
  void _Settings();
  void _MainMenu();
};
