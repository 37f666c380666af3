#include "platform/ui/FixedJoystick.h"

namespace bh {

BH_COMPONENT(FixedJoystick) { Joystick::RegisterFields(r); }

}  // namespace bh
