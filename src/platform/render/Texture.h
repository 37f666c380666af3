#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Resources.h"

namespace bh {

// An RGBA8 image (NAME.png), uploaded to GL on first use when a context exists.
class Texture : public Resource {
 public:
  Texture() = default;
  ~Texture() override;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::shared_ptr<Texture> FromPixels(int w, int h, std::vector<uint8_t> rgba);
  // Decodes PNG (or any stb_image format) bytes; null when they are not an image.
  static std::shared_ptr<Texture> FromEncoded(const std::vector<uint8_t>& bytes);

  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, top row first
  bool filterNearest = true;  // pixel-art look for our small textures

  // GL texture name; 0 when there is no GL context. Rows are stored top row at
  // v = 0, so sample with v growing downwards (see bottomUp()).
  virtual unsigned GlId();
  // True when GL rows are bottom row first (render targets): flip v to show upright.
  virtual bool bottomUp() const { return false; }
  // Re-upload rgba on next GlId() after the pixels were changed in place.
  void MarkDirty() { dirty_ = true; }
  // Uploads the mipmap chain once per upload, for filtered far-away sampling.
  // The levels are averaged here on the CPU: glGenerateMipmap makes llvmpipe
  // compile blit shaders, the largest part of drawing a first frame.
  virtual void EnsureMipmaps();
  // The next mipmap level of a w x h RGBA8 image: each texel the rounded mean of
  // its 2x2 source block (an odd last row or column repeats), size halved down to 1.
  static std::vector<uint8_t> HalfSize(int w, int h, const std::vector<uint8_t>& rgba, int& outW, int& outH);
  bool hasMipmaps() const { return mipmapped_ && !dirty_; }
  // RGBA of one pixel, (0, 0) the top-left; zero outside the image.
  uint32_t PixelAt(int x, int y) const;

 protected:
  unsigned glId_ = 0;
  bool dirty_ = true;
  bool mipmapped_ = false;
};

using Sprite = Texture;

}  // namespace bh
