#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bh {

// PNG writing for screenshots and tools.
class ImageFile {
 public:
  // rgba rows top first; false (and logged) when the file cannot be written.
  static bool WritePng(const std::string& file, int w, int h, const std::vector<uint8_t>& rgba);
  // Reads the bound framebuffer's area (GL rows bottom first) as top-first
  // RGBA; `opaque` forces alpha to 255 (the window is never see-through).
  static std::vector<uint8_t> ReadFramebuffer(int w, int h, bool opaque = true);
};

}  // namespace bh
