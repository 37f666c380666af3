#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

// Frame-rate probe: frames and physics steps counted over each full second.
class FPS : public bh::Component {
 public:
  bh::Ref<bh::Text> fpsText;
  int32_t _Updates = 0;
  int32_t _UpdatesCols = 0;
  float _TimeUpd = 0;
  int32_t _FixUpdatesCols = 0;
  float _FixTimeUpd = 0;
  int32_t _FixUpdates = 0;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  // One more frame of dt; publishes the count once more than a second is counted.
  static void Count(int32_t& cols, float& time, int32_t& out, float dt);
};
