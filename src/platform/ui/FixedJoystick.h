#pragma once
#include "platform/ui/Joystick.h"

namespace bh {

// A stick whose ring stays where it was placed (movement).
class FixedJoystick : public Joystick {};

}  // namespace bh
