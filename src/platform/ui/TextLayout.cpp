/*
 * Turns source text into placed glyphs in a pixel box with y down. Layout parses the paragraphs,
 * shapes each one, cuts it into lines and has PlaceLine stack them by advancing a shared top. Line
 * breaking works on glyphs in logical order; VisualOrder reorders them only within a finished
 * line. Alignment comes last, because without a wrap width the box is the widest line, known only
 * once all lines are placed.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <numeric>

#include "platform/ui/FontLibrary.h"

namespace bh {

// Greedy fill: a line is cut at its last break opportunity, or right before the overflowing glyph
// when it has none, as in an overlong word. With advances of 10 and a limit of 35, "ab cd"
// overflows at c (40) and is cut before it. An empty paragraph still gives one empty line, so it
// keeps its height.
std::vector<TextLayout::LineRange> TextLayout::BreakLines(const ShapedParagraph& p, float maxWidth) const {
  std::vector<LineRange> lines;
  const auto& g = p.glyphs;
  std::size_t start = 0, lastBreak = 0;
  float width = 0;
  for (std::size_t i = 0; i < g.size(); ++i) {
    if (g[i].breakBefore && i > start) lastBreak = i;
    // Spaces never force a cut, they hang past the edge; i > start keeps a cut from leaving an
    // empty line.
    if (maxWidth > 0 && !g[i].space && i > start && width + g[i].advance > maxWidth) {
      std::size_t at = lastBreak > start ? lastBreak : i;
      lines.push_back({start, at});
      start = at;
      lastBreak = start;
      width = 0;
      // Glyphs between the cut and i move to the new line, so their advances count there.
      for (std::size_t k = start; k < i; ++k) width += g[k].advance;
    }
    width += g[i].advance;
  }
  lines.push_back({start, g.size()});
  return lines;
}

void TextLayout::LineMetrics(const ShapedParagraph& p, LineRange r, float basePx, float& ascent,
                             float& descent) const {
  ascent = descent = 0;
  auto add = [&](int fontIndex, float px) {
    if (Font* f = fonts_.font(fontIndex)) {
      ascent = std::max(ascent, f->ascender() * px);
      descent = std::max(descent, f->descender() * px);
    }
  };
  for (std::size_t i = r.begin; i < r.end; ++i) add(p.glyphs[i].font, p.glyphs[i].pixelSize);
  if (r.begin == r.end) add(fonts_.sans(), basePx);
  // Without usable font metrics the line would have no height and the next one would overprint it.
  if (ascent == 0 && descent == 0) ascent = basePx;
}

// Unicode bidi rule L2 with two embedding levels: glyphs of the other
// direction get the higher level, then runs are reversed from the top down.
std::vector<std::size_t> TextLayout::VisualOrder(const ShapedParagraph& p, LineRange r) {
  std::vector<std::size_t> order(r.end - r.begin);
  std::iota(order.begin(), order.end(), r.begin);
  int base = p.rtl ? 1 : 0;
  std::vector<int> level(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    const ShapedGlyph& g = p.glyphs[order[i]];
    // In an RTL paragraph, RTL glyph 0 followed by digits 1 and 2 gets levels 1 2 2. The pass for
    // 2 gives 0 2 1 and the pass for 1 gives 1 2 0, so the digits still read left to right.
    level[i] = g.rtl ? 1 : (base == 1 ? 2 : 0);
  }
  // Trailing spaces sit at the paragraph level (rule L1).
  for (std::size_t i = order.size(); i-- > 0 && p.glyphs[order[i]].space;) level[i] = base;
  int maxLevel = level.empty() ? 0 : *std::max_element(level.begin(), level.end());
  for (int k = maxLevel; k >= 1; --k) {
    for (std::size_t i = 0; i < order.size();) {
      if (level[i] < k) { ++i; continue; }
      std::size_t j = i;
      while (j < order.size() && level[j] >= k) ++j;
      std::reverse(order.begin() + std::ptrdiff_t(i), order.begin() + std::ptrdiff_t(j));
      // Levels move with their glyphs, or the next pass would test the wrong ones.
      std::reverse(level.begin() + std::ptrdiff_t(i), level.begin() + std::ptrdiff_t(j));
      i = j;
    }
  }
  return order;
}

void TextLayout::PlaceLine(const ShapedParagraph& p, LineRange r, int paragraph, const TextSettings& s,
                           TextLayoutResult& out, float& top) {
  float ascent = 0, descent = 0;
  LineMetrics(p, r, s.pixelSize, ascent, descent);
  TextLine line;
  line.top = top;
  // Spacing changes only the distance to the next line; this baseline stays at top + ascent.
  line.height = (ascent + descent) * s.lineSpacing;
  line.baseline = top + ascent;
  line.paragraph = paragraph;
  std::size_t visibleEnd = r.end;
  while (visibleEnd > r.begin && p.glyphs[visibleEnd - 1].space) --visibleEnd;
  for (std::size_t i = r.begin; i < visibleEnd; ++i) line.width += p.glyphs[i].advance;
  int lineIndex = static_cast<int>(out.lines.size());
  float x = 0;
  for (std::size_t gi : VisualOrder(p, r)) {
    const ShapedGlyph& g = p.glyphs[gi];
    // Trailing spaces of an RTL line fall to its left edge; keep them out of the width.
    bool hidden = gi >= visibleEnd;
    if (!hidden) {
      out.glyphs.push_back(PlacedGlyph{g.font, g.glyph, g.pixelSize,
                                       vec2(x + g.offset.x, line.baseline - g.offset.y), g.color, g.cluster,
                                       lineIndex});
      if (g.glyph == 0) ++out.missingGlyphs;
      x += g.advance;
    }
  }
  out.lines.push_back(line);
  top += line.height;
}

TextLayoutResult TextLayout::Layout(const std::string& text, const TextSettings& s) {
  TextLayoutResult out;
  int font = s.font >= 0 ? s.font : fonts_.sans();
  float maxWidth = s.wrap ? s.maxWidth : 0;
  float top = 0;
  std::vector<ShapedParagraph> shaped;
  auto paragraphs = RichText::Parse(text, s.rich);
  for (std::size_t pi = 0; pi < paragraphs.size(); ++pi) {
    ShapedParagraph sp = shaper_.Shape(paragraphs[pi], font, s.pixelSize);
    for (LineRange r : BreakLines(sp, maxWidth)) PlaceLine(sp, r, int(pi), s, out, top);
    shaped.push_back(std::move(sp));
  }
  for (const TextLine& l : out.lines) out.size.x = std::max(out.size.x, l.width);
  out.size.y = top;
  // Horizontal alignment inside the wrap width (or the widest line).
  float box = maxWidth > 0 ? maxWidth : out.size.x;
  for (PlacedGlyph& g : out.glyphs) {
    const TextLine& l = out.lines[std::size_t(g.line)];
    const ShapedParagraph& sp = shaped[std::size_t(l.paragraph)];
    TextAlign a = sp.align.value_or(s.align);
    // In a 200 px box a 120 px line moves 40 for Center and 80 for Right.
    float free = box - l.width;
    g.pen.x += a == TextAlign::Center ? free * 0.5f : a == TextAlign::Right ? free : 0;
  }
  return out;
}

}  // namespace bh
