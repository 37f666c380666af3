#pragma once
#include "messages/Dialogs.h"

// The lobby's trader: his fixed dialog runs once, while no task is running.
class TraderJames : public Dialogs {
 public:
  static constexpr float kEnd = 16;
  void OnTriggerEnter(bh::Collider& other) override;
};
