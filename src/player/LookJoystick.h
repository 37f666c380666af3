#pragma once
#include "platform/ui/FloatingJoystick.h"

// The floating look stick, telling the player controller when it has read the finger.
class LookJoystick : public bh::FloatingJoystick {
 protected:
  void FingerProcessed() override;
  void FingerLifted() override;
};
