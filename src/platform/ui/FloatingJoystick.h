#pragma once
#include "platform/ui/Joystick.h"

namespace bh {

// A stick whose ring appears where the finger lands inside the stick's zone
// (its own rectangle) and hides when the finger lifts (looking around).
class FloatingJoystick : public Joystick {
 public:
  void Start() override;

 protected:
  void OnFingerDown(vec2 screenPoint) override;
  void OnFingerUp() override;

 private:
  void ShowRing(bool on);
};

}  // namespace bh
