#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Texture.h"

// Small shared helpers: match-time text, a random sign, a sprite by path.
class FFunc {
 public:
  // "mm:ss", or "h:mm:ss" from an hour on or when forced.
  static std::string __TimeFormatter(float seconds, bool forceHHMMSS);
  // +1 or -1 with equal chance, from the engine's generator.
  static int32_t __RandomPlusMinus();
  // Null when the path names no sprite (or no engine runs).
  static std::shared_ptr<bh::Sprite> __LoadSprite(const std::string& _path);

 private:
  // At least two digits, rounded half away from zero.
  static std::string TwoDigits(float v);
};
