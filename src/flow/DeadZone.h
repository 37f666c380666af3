#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"

// A volume under or around a level: falling in costs a life and puts the
// player back at the spawn point; the last life ends the match.
class DeadZone : public bh::Component {
 public:
  // Values of _State: ready, or already acting (a one-shot guard).
  enum : int32_t { kReady = 0, kActing = 1 };
  int32_t _State = kReady;

  static constexpr const char* kLifeMinusPath = "UI/CanvasLifeMinus";

  void OnTriggerEnter(bh::Collider& other) override;
  void _LoadScene(const std::string& name);

 private:
  bh::Coroutine _SetState0();
};
