#pragma once
#include <cstdint>

#include "platform/core/Component.h"

// Shows its object only for some player levels, decided once at start.
// -1 switches a bound off.
class LevelDestroy : public bh::Component {
 public:
  int32_t _LevelStart = -1;
  int32_t _LevelFinish = -1;
  int32_t _LevelAfter = -1;
  int32_t _LevelTo = -1;
  bool _Show = false;

  void Start() override;
};
