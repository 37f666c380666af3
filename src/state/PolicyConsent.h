#pragma once
#include <cstdint>

// The answer of the consent screen for tailored ads, shared by the whole game:
// -1 not answered, 0 agreed, 1 declined; stored under "_Policy". It lives in
// the game state because the ad adapters read it; the screen (Policy) inherits
// it, so it is also Policy::_Policy.
class PolicyConsent {
 public:
  static inline int32_t _Policy = -1;
  static constexpr const char* kKey = "_Policy";
};
