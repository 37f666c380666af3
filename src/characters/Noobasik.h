#pragma once
#include "messages/Dialogs.h"

// The cube keeper by the monster room: his fixed dialog runs once, for any
// task that is not negative.
class Noobasik : public Dialogs {
 public:
  static constexpr float kEnd = 10;
  void OnTriggerEnter(bh::Collider& other) override;
};
