#pragma once
#include "items/Objects.h"

// A door that swings open or shut on a click within reach, and opens for a
// passing bot, shutting again 0.3 s after each bot entered.
class door : public Objects {
 public:
  float Angle = 90;
  bool Open = false;
  float AngleY = 0;

  static constexpr float kShutAfterBot = 0.3f;

  void Start() override;
  void _Action() override { OpenClose(); }
  void OnTriggerEnter(bh::Collider& other) override;

  void OpenClose();
  void _OpenDoor();
  void _CloseDoor();
  bh::Coroutine _CloseDoorAfterBot();

 private:
  void SetHeading(float heading);
};
