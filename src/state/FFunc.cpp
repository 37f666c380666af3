/*
 * Formats match time and wraps two engine services so that both still answer when no engine runs:
 * the sign is then 1 and the sprite null.
 */
#include "state/FFunc.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/Engine.h"

std::string FFunc::TwoDigits(float v) {
  const long long n = std::llround(v);
  std::string digits = std::to_string(std::llabs(n));
  // Padding comes before the sign, so -5 becomes "-05".
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return (n < 0 ? "-" : "") + digits;
}

// 3725 seconds give h 1, m 62 % 60 = 2 and s 5, so "1:02:05".
std::string FFunc::__TimeFormatter(float seconds, bool forceHHMMSS) {
  const int h = static_cast<int>(seconds / 3600);
  const int m = static_cast<int>(seconds / 60) % 60;
  const float s = std::floor(std::fmod(seconds, 60.0f) * 100) / 100;
  if (h != 0 || forceHHMMSS) return std::to_string(h) + ":" + TwoDigits(float(m)) + ":" + TwoDigits(s);
  return TwoDigits(float(m)) + ":" + TwoDigits(s);
}

int32_t FFunc::__RandomPlusMinus() {
  bh::Engine* e = bh::Engine::Current();
  const int draw = e ? e->random().Range(0, 2) : 0;
  return draw == 0 ? 1 : -1;
}

std::shared_ptr<bh::Sprite> FFunc::__LoadSprite(const std::string& _path) {
  bh::Engine* e = bh::Engine::Current();
  return e ? e->resources().Load<bh::Sprite>(_path) : nullptr;
}
