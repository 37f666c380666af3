#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

namespace bh {

// One font face: FreeType for glyph bitmaps, HarfBuzz (at design units) for shaping.
class Font {
 public:
  // Null (and a log line) when the file cannot be read as a font.
  static std::unique_ptr<Font> Load(FT_Library library, const std::string& file, int faceIndex);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool HasGlyph(uint32_t codepoint) const;
  hb_font_t* hb() const { return hb_; }
  FT_Face face() const { return face_; }
  const std::string& file() const { return file_; }
  int faceIndex() const { return index_; }
  const std::string& family() const { return family_; }
  // Metrics as fractions of the pixel size.
  float ascender() const { return ascender_; }
  float descender() const { return descender_; }  // positive, below the baseline
  float lineGap() const { return lineGap_; }
  // Multiplies HarfBuzz design units into pixels at a pixel size.
  float UnitsToPixels(float pixelSize) const { return pixelSize / float(upem_); }

 private:
  Font() = default;
  FT_Face face_ = nullptr;
  hb_font_t* hb_ = nullptr;
  std::string file_, family_;
  int index_ = 0;
  int upem_ = 1000;
  float ascender_ = 0.8f, descender_ = 0.2f, lineGap_ = 0;
};

}  // namespace bh
