#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"

// A doorway into another scene: the player walking in starts the change once.
class EnterRoom : public bh::Component {
 public:
  std::string _SceneName;
  // Values of _State: ready, or already acting (a one-shot guard).
  enum : int32_t { kReady = 0, kActing = 1 };
  int32_t _State = kReady;

  void OnTriggerEnter(bh::Collider& other) override;
  void _LoadScene(const std::string& name);
};
