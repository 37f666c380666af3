#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Input.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

namespace bh {


// An on-screen stick. A finger that lands on the stick's object (its own
// raycast target or a child's) is owned by the stick until it lifts; other
// fingers are free for other sticks and buttons. The direction has both
// components in -1..1 (length at most 1) and is zero while no finger is on it.
class Joystick : public Component {
 public:
  Ref<RectTransform> background;  // the ring; its half width is the stick's reach
  Ref<RectTransform> handle;      // the knob, a child of the background
  float handleRange = 1;          // reach as a part of the ring's radius
  float deadZone = 0;             // shorter pulls read as zero

  // Called whenever the stick has processed its finger (the finger landing
  // and every move) and when the finger lifts.
  std::function<void()> onFingerProcessed;
  std::function<void()> onFingerLifted;

  vec2 direction() const { return direction_; }
  float Horizontal() const { return direction_.x; }
  float Vertical() const { return direction_.y; }
  int fingerId() const { return finger_; }
  bool held() const { return finger_ >= 0; }

  void OnDisable() override;
  // Takes a finger that just landed on the stick.
  void Press(const Touch& t);
  // Follows the owned finger through this frame's touches.
  void Track(const std::vector<Touch>& touches);

  template <class T> static void RegisterFields(ComponentRegistry::Builder<T>& r) {
    r.Field("background", &Joystick::background)
        .Field("handle", &Joystick::handle)
        .Field("handleRange", &Joystick::handleRange)
        .Field("deadZone", &Joystick::deadZone);
  }

 protected:
  // Hooks for stick kinds and for game code extending a stick.
  virtual void OnFingerDown(vec2 screenPoint) { (void)screenPoint; }
  virtual void OnFingerUp() {}
  virtual void FingerProcessed();
  virtual void FingerLifted();
  // Centre of the ring in screen pixels.
  vec2 centre() const;
  float reachPixels() const;

 private:
  void Move(vec2 screenPoint);
  void Release();
  int finger_ = -1;
  vec2 direction_{0};
};

}  // namespace bh
