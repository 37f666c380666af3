#pragma once

// What the match bootstrap tells the settings panel. Lives in the game state
// because the bootstrap sets it; the panel (CanvasSetup) inherits it, so it is
// also CanvasSetup::_hideFirstPersonView.
class SetupFlags {
 public:
  // Set on devices that are not phones: desktop play is first-person only.
  static inline bool _hideFirstPersonView = false;
};
