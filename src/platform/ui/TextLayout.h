#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextShaper.h"

namespace bh {

class FontLibrary;

struct TextSettings {
  int font = -1;          // FontLibrary index; -1: the UI sans
  float pixelSize = 14;
  float maxWidth = 0;     // wrap width in pixels; 0: no limit
  bool wrap = true;
  TextAlign align = TextAlign::Left;
  float lineSpacing = 1;
  bool rich = true;
};

// A glyph placed in a text box: pen position on the baseline, pixels, y down
// from the top of the box.
struct PlacedGlyph {
  int font = -1;
  uint32_t glyph = 0;
  float pixelSize = 0;
  vec2 pen{0};
  std::optional<vec4> color;  // none: the label's colour
  uint32_t cluster = 0;
  int line = 0;
};

struct TextLine {
  float top = 0, baseline = 0, height = 0;
  float width = 0;  // without trailing spaces
  int paragraph = 0;
};

struct TextLayoutResult {
  std::vector<PlacedGlyph> glyphs;  // visual order, line by line
  std::vector<TextLine> lines;
  vec2 size{0};  // widest line and total height
  int missingGlyphs = 0;  // .notdef glyphs (no font had the character)
};

// Breaks shaped paragraphs into lines that fit a width, orders each line for
// display (right-to-left runs reversed, RTL paragraphs laid out from the
// right) and places the glyphs.
class TextLayout {
 public:
  explicit TextLayout(FontLibrary& fonts) : fonts_(fonts), shaper_(fonts) {}
  TextLayoutResult Layout(const std::string& text, const TextSettings& settings);

 private:
  struct LineRange { std::size_t begin, end; };
  std::vector<LineRange> BreakLines(const ShapedParagraph& p, float maxWidth) const;
  void PlaceLine(const ShapedParagraph& p, LineRange r, int paragraph, const TextSettings& s,
                 TextLayoutResult& out, float& top);
  void LineMetrics(const ShapedParagraph& p, LineRange r, float basePx, float& ascent, float& descent) const;
  static std::vector<std::size_t> VisualOrder(const ShapedParagraph& p, LineRange r);

  FontLibrary& fonts_;
  TextShaper shaper_;
};

}  // namespace bh
