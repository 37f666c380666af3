/*
 * Holds an RGBA8 image in memory and moves it to GL late. Loading and decoding touch no GL, so
 * they can run on a thread without a context; GlId uploads the pixels when first asked and again
 * after MarkDirty, and EnsureMipmaps adds the smaller levels to that upload. A new upload clears
 * mipmapped_, so the chain is then built again from the new pixels.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <epoxy/gl.h>
#include <stb/stb_image.h>

#include "platform/render/GlContext.h"

namespace bh {

namespace {
const bool kTextureLoader = [] {
  Resources::RegisterLoader<Texture>("", ".png", [](const std::filesystem::path& file, const std::string&, Resources&) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto t = Texture::FromEncoded(bytes);
    if (!t) throw std::runtime_error("not a readable image");
    return std::shared_ptr<Resource>(t);
  }, /*anyThread=*/true);
  return true;
}();
}  // namespace

Texture::~Texture() {
  if (glId_ && GlContext::Current()) glDeleteTextures(1, &glId_);
}

std::shared_ptr<Texture> Texture::FromPixels(int w, int h, std::vector<uint8_t> rgba) {
  auto t = std::make_shared<Texture>();
  t->width = std::max(0, w);
  t->height = std::max(0, h);
  // Cuts surplus bytes and pads missing ones with zero, so the buffer matches width and height and
  // the upload does not read past its end.
  rgba.resize(std::size_t(t->width) * t->height * 4, 0);
  t->rgba = std::move(rgba);
  return t;
}

std::shared_ptr<Texture> Texture::FromEncoded(const std::vector<uint8_t>& bytes) {
  int w = 0, h = 0, n = 0;
  // The final 4 asks for four channels whatever the file holds, which is why n goes unused and the
  // copy counts 4 bytes a pixel.
  stbi_uc* px = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n, 4);
  if (!px) return nullptr;
  std::vector<uint8_t> data(px, px + std::size_t(w) * h * 4);
  stbi_image_free(px);
  return FromPixels(w, h, std::move(data));
}

unsigned Texture::GlId() {
  if (!GlContext::Current() || width <= 0 || height <= 0) return 0;
  if (!glId_) glGenTextures(1, &glId_);
  if (dirty_) {
    glBindTexture(GL_TEXTURE_2D, glId_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    GLint filter = filterNearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    dirty_ = false;
    mipmapped_ = false;
  }
  return glId_;
}

std::vector<uint8_t> Texture::HalfSize(int w, int h, const std::vector<uint8_t>& rgba, int& outW, int& outH) {
  outW = std::max(1, w / 2);
  outH = std::max(1, h / 2);
  std::vector<uint8_t> out(std::size_t(outW) * outH * 4);
  if (w <= 0 || h <= 0 || rgba.size() < std::size_t(w) * h * 4) return out;
  for (int y = 0; y < outH; ++y) {
    // The clamps matter for a side of 1: a 1 x 4 image reads column 0 twice and halves to 1 x 2.
    const std::size_t r0 = std::size_t(std::min(2 * y, h - 1)) * w, r1 = std::size_t(std::min(2 * y + 1, h - 1)) * w;
    for (int x = 0; x < outW; ++x) {
      const std::size_t c0 = std::size_t(std::min(2 * x, w - 1)), c1 = std::size_t(std::min(2 * x + 1, w - 1));
      uint8_t* d = &out[(std::size_t(y) * outW + x) * 4];
      // Adding 2 before dividing by 4 rounds to nearest: 10, 10, 11 and 11 sum to 42 and give 11,
      // not 10.
      for (int k = 0; k < 4; ++k)
        d[k] = uint8_t((rgba[(r0 + c0) * 4 + k] + rgba[(r0 + c1) * 4 + k] + rgba[(r1 + c0) * 4 + k] +
                        rgba[(r1 + c1) * 4 + k] + 2) / 4);
    }
  }
  return out;
}

void Texture::EnsureMipmaps() {
  if (hasMipmaps() || !GlId()) return;
  glBindTexture(GL_TEXTURE_2D, glId_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  int w = width, h = height;
  std::vector<uint8_t> level;
  const std::vector<uint8_t>* from = &rgba;
  for (int i = 1; w > 1 || h > 1; ++i) {
    int nw = 0, nh = 0;
    // From the second turn on, from points at level itself. HalfSize fills a separate vector
    // before the assignment replaces level, so the source stays intact while it is read.
    level = HalfSize(w, h, *from, nw, nh);
    glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    w = nw;
    h = nh;
    from = &level;
  }
  mipmapped_ = true;
}

uint32_t Texture::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
  // Red lands in the top byte: 255, 128, 0, 255 gives 0xFF8000FF.
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

}  // namespace bh
