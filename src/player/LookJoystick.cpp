/*
 * Passes finger events on to the floating stick after updating FPSController::Moved, so the flag
 * is already current when the base handler runs.
 */
#include "player/LookJoystick.h"

#include "player/FPSController.h"

BH_COMPONENT(LookJoystick) { r.Inherit<bh::Joystick>(); }

void LookJoystick::FingerProcessed() {
  FPSController::Moved = true;
  bh::FloatingJoystick::FingerProcessed();
}

void LookJoystick::FingerLifted() {
  FPSController::Moved = false;
  bh::FloatingJoystick::FingerLifted();
}
