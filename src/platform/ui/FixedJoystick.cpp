/*
 * Registers the fixed stick as a component that inherits Joystick's registration.
 */
#include "platform/ui/FixedJoystick.h"

namespace bh {

BH_COMPONENT(FixedJoystick) { r.Inherit<Joystick>(); }

}  // namespace bh
