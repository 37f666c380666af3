#pragma once
#include <cstdint>

#include "platform/core/Component.h"

// The consent screen. Here only its shared answer: -1 not answered, 0 agreed
// to tailored ads, 1 declined; stored under "_Policy".
class Policy : public bh::Component {
 public:
  static inline int32_t _Policy = -1;
};
