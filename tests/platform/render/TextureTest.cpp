// Mipmap levels are averaged on the CPU and uploaded one by one: a wrong size
// or a missing level leaves the texture incomplete, which GL shows as black.
#include <epoxy/gl.h>

#include "RenderFixture.h"

#include "platform/render/Texture.h"

namespace bh::test {
namespace {

struct HalfCase {
  const char* name;
  int w, h;
  std::vector<uint8_t> grey;  // one value a texel, written to all four channels
  int outW, outH;
  std::vector<uint8_t> want;
};

std::vector<uint8_t> Rgba4(const std::vector<uint8_t>& grey) {
  std::vector<uint8_t> px;
  for (uint8_t g : grey) px.insert(px.end(), {g, g, g, g});
  return px;
}

class HalfSizeTest : public ::testing::TestWithParam<HalfCase> {};

TEST_P(HalfSizeTest, AveragesEachBlockAndHalvesDownToOne) {
  const HalfCase& c = GetParam();
  int w = 0, h = 0;
  const std::vector<uint8_t> out = Texture::HalfSize(c.w, c.h, Rgba4(c.grey), w, h);
  EXPECT_EQ(w, c.outW) << c.name;
  EXPECT_EQ(h, c.outH) << c.name;
  EXPECT_EQ(out, Rgba4(c.want)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, HalfSizeTest,
    ::testing::Values(HalfCase{"2x2 to its rounded mean", 2, 2, {0, 255, 255, 255}, 1, 1, {191}},
                      HalfCase{"4x2 keeps left and right apart", 4, 2, {0, 0, 200, 200, 0, 0, 100, 100}, 2, 1, {0, 150}},
                      // Odd sizes round down; the blocks are the even pairs.
                      HalfCase{"3x1 drops the last column", 3, 1, {10, 30, 250}, 1, 1, {20}},
                      HalfCase{"1x4 halves only the height", 1, 4, {0, 100, 200, 200}, 1, 2, {50, 200}},
                      HalfCase{"1x1 stays one texel", 1, 1, {77}, 1, 1, {77}},
                      HalfCase{"too few pixels give black, not a read past the end", 2, 2, {9}, 1, 1, {0}}));

class TextureGlTest : public GlTest {};

TEST_F(TextureGlTest, EveryMipmapLevelDownToOneTexelIsUploaded) {
  // 6x3, not a power of two: levels 3x1 and 1x1.
  std::vector<uint8_t> grey = {0, 40, 80, 120, 160, 200, 0, 40, 80, 120, 160, 200, 9, 9, 9, 9, 9, 9};
  auto t = Texture::FromPixels(6, 3, Rgba4(grey));
  t->EnsureMipmaps();
  ASSERT_TRUE(t->hasMipmaps());
  glBindTexture(GL_TEXTURE_2D, t->GlId());
  const int sizes[][2] = {{6, 3}, {3, 1}, {1, 1}};
  for (int level = 0; level < 3; ++level) {
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
    EXPECT_EQ(w, sizes[level][0]) << "level " << level;
    EXPECT_EQ(h, sizes[level][1]) << "level " << level;
  }
  std::vector<uint8_t> mid(3 * 4), last(4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 1, GL_RGBA, GL_UNSIGNED_BYTE, mid.data());
  glGetTexImage(GL_TEXTURE_2D, 2, GL_RGBA, GL_UNSIGNED_BYTE, last.data());
  EXPECT_EQ(mid, Rgba4({20, 100, 180}));
  EXPECT_EQ(last, Rgba4({60}));
  // Changed pixels bring a new chain with the next upload.
  t->rgba.assign(t->rgba.size(), 255);
  t->MarkDirty();
  EXPECT_FALSE(t->hasMipmaps());
  t->EnsureMipmaps();
  glBindTexture(GL_TEXTURE_2D, t->GlId());
  glGetTexImage(GL_TEXTURE_2D, 2, GL_RGBA, GL_UNSIGNED_BYTE, last.data());
  EXPECT_EQ(last, Rgba4({255}));
}

}  // namespace
}  // namespace bh::test
