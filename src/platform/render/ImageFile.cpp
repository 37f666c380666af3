/*
 * Moves RGBA pixels from GL to PNG files, with four bytes per pixel and no row padding throughout.
 */
#include "platform/render/ImageFile.h"

#include <algorithm>

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include "platform/core/Log.h"

namespace bh {

bool ImageFile::WritePng(const std::string& file, int w, int h, const std::vector<uint8_t>& rgba) {
  // The size test runs first, since the encoder reads w * h * 4 bytes from the pointer.
  if (w <= 0 || h <= 0 || rgba.size() < std::size_t(w) * h * 4 ||
      !stbi_write_png(file.c_str(), w, h, 4, rgba.data(), w * 4)) {
    Log::Error("Cannot write image " + file);
    return false;
  }
  return true;
}

std::vector<uint8_t> ImageFile::ReadFramebuffer(int w, int h, bool opaque) {
  // Negative sizes count as 0 and give an empty result.
  std::vector<uint8_t> px(std::size_t(std::max(0, w)) * std::max(0, h) * 4);
  if (px.empty()) return px;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  const std::size_t row = std::size_t(w) * 4;
  // Swaps rows in place from both ends; with h = 5 row 2 stays put.
  for (int y = 0; y < h / 2; ++y)
    std::swap_ranges(&px[std::size_t(y) * row], &px[std::size_t(y) * row] + row, &px[std::size_t(h - 1 - y) * row]);
  if (opaque)
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  return px;
}

}  // namespace bh
