#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"

// Footstep and kick sounds of the character model, called by its animation.
class ModelSounds : public bh::Component {
 public:
  int32_t _nextStep = 0;  // the last footstep sound played, 0..3

  static constexpr int32_t kStepSounds = 4;

  void Awake() override;
  void _Step();
  void _Kick();

 private:
  void Play(const std::string& path);
};
