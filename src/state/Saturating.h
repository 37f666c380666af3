#pragma once
#include <cstdint>
#include <limits>

// Coin and item counts: an addition that would leave the int32 range stops at
// its limit (signed overflow is undefined behaviour).
class Saturating {
 public:
  static int32_t Add(int32_t a, int32_t b) {
    int32_t r;
    if (!__builtin_add_overflow(a, b, &r)) return r;
    return b > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
  }
};
