#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"

// A volume under or around a level: falling in costs a life and puts the
// player back at the spawn point; the last life ends the match.
class DeadZone : public bh::Component {
 public:
  int32_t _State = 0;

  static constexpr const char* kLifeMinusPath = "UI/CanvasLifeMinus";

  void OnTriggerEnter(bh::Collider& other) override;
  void _LoadScene(const std::string& name);

 private:
  bh::Coroutine _SetState0();
};
