#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/ui/RichText.h"

namespace bh {

class FontLibrary;

// One shaped glyph in logical (reading) order. Lengths in pixels.
struct ShapedGlyph {
  int font = -1;
  uint32_t glyph = 0;    // 0 is .notdef: no font had the character
  float pixelSize = 0;
  float advance = 0;
  vec2 offset{0};        // HarfBuzz offset, y up
  uint32_t cluster = 0;  // byte offset into the paragraph's plain text
  std::optional<vec4> color;
  bool rtl = false;          // part of a right-to-left run
  bool breakBefore = false;  // a line may start here
  bool space = false;
};

struct ShapedParagraph {
  std::vector<ShapedGlyph> glyphs;
  bool rtl = false;  // base direction from the first strong character
  std::optional<TextAlign> align;
};

// Splits a paragraph into runs of one span, one font and one script, and
// shapes each run with HarfBuzz (Arabic joins; RTL runs come back reversed
// into logical order so line breaking can walk them like any other text).
class TextShaper {
 public:
  explicit TextShaper(FontLibrary& fonts) : fonts_(fonts) {}
  ShapedParagraph Shape(const RichParagraph& paragraph, int primaryFont, float pixelSize);

 private:
  struct Char {
    uint32_t cp;
    uint32_t byte;
    int span;
    int font;
    int script;  // hb_script_t
    bool number;  // digits read left to right even inside right-to-left text
  };
  std::vector<Char> Itemize(const RichParagraph& p, const std::string& text, int primaryFont);
  void ShapeRun(const std::string& text, const std::vector<Char>& chars, std::size_t begin, std::size_t end,
                const RichParagraph& p, float pixelSize, ShapedParagraph& out);
  FontLibrary& fonts_;
};

// UTF-8 helpers shared by shaping and line breaking.
uint32_t DecodeUtf8(const std::string& s, std::size_t& i);
bool IsBreakingSpace(uint32_t cp);
// Ideographic scripts break between any two characters.
bool IsIdeographic(uint32_t cp);

}  // namespace bh
