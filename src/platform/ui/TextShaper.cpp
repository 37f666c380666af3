/*
 * Turns a paragraph into glyphs with pixel advances, in logical order, marked with where a line
 * may break. Itemize gives each character a span, font and script; Shape groups neighbours that
 * agree into runs and has ShapeRun pass each to HarfBuzz. Byte offsets into the paragraph text tie
 * the steps together: HarfBuzz returns them as clusters, and Shape uses them to carry break and
 * space flags from characters to glyphs.
 */
#include "platform/ui/TextShaper.h"

#include <algorithm>

#include <hb.h>

#include "platform/ui/FontLibrary.h"

namespace bh {
namespace {

// Spaces, digits and common punctuation have no script of their own, so Itemize lends them a
// neighbour's.
bool IsNeutral(hb_script_t s) {
  return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// Closing punctuation that must not begin a line.
bool IsDigit(uint32_t cp) {
  // ASCII, Arabic-Indic and extended Arabic-Indic digits; they form runs of their own, which go
  // left to right even in RTL text.
  return (cp >= '0' && cp <= '9') || (cp >= 0x0660 && cp <= 0x0669) || (cp >= 0x06F0 && cp <= 0x06F9);
}

// This only holds back breaks next to ideographs; after a space a line may still begin with one of
// these.
bool NoBreakBefore(uint32_t cp) {
  static const uint32_t kClose[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF01, 0xFF1F, 0xFF09, 0x300D,
                                    0x300F, 0x3011, 0x3015, 0x300B, 0x3009, 0x30FC, 0x30FB, 0xFF1A,
                                    0xFF1B, '.', ',', '!', '?', ')', ':', ';'};
  return std::find(std::begin(kClose), std::end(kClose), cp) != std::end(kClose);
}

}  // namespace

// Needs i < s.size() and moves i past what was read. A bad lead byte, or a sequence cut off by the
// end, yields U+FFFD and skips one byte, so a loop always advances; a wrong continuation byte is
// left to be decoded anew. E2 82 AC builds up as 2, 0x82, 0x20AC.
uint32_t DecodeUtf8(const std::string& s, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[k])); };
  uint32_t c = byte(i);
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + std::size_t(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    uint32_t b = byte(i + std::size_t(k));
    if ((b & 0xC0) != 0x80) { i += std::size_t(k); return 0xFFFD; }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += std::size_t(extra) + 1;
  return cp;
}

// The no-break space is left out, so it glues words together; the zero-width space is in.
bool IsBreakingSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0x200B; }

// Kana, CJK punctuation and full-width forms count too, as text in them wraps without spaces.
bool IsIdeographic(uint32_t cp) {
  return (cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x3000 && cp <= 0x303F);
}

std::vector<TextShaper::Char> TextShaper::Itemize(const RichParagraph& p, const std::string& text,
                                                  int primaryFont) {
  std::vector<Char> chars;
  hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
  uint32_t spanEnd = 0;
  int span = -1;
  for (std::size_t i = 0; i < text.size();) {
    // A loop rather than an if, so that empty spans are stepped over.
    while (i >= spanEnd && span + 1 < int(p.spans.size()))
      spanEnd += static_cast<uint32_t>(p.spans[std::size_t(++span)].text.size());
    uint32_t byte = static_cast<uint32_t>(i);
    uint32_t cp = DecodeUtf8(text, i);
    auto script = static_cast<int>(hb_unicode_script(uf, cp));
    int font = fonts_.FontFor(primaryFont, cp);
    // Neutral characters stay in the previous run's font when it has them.
    if (IsNeutral(hb_script_t(script)) && !chars.empty())
      if (Font* prev = fonts_.font(chars.back().font); prev && prev->HasGlyph(cp)) font = chars.back().font;
    chars.push_back(Char{cp, byte, span, font, script, IsDigit(cp)});
  }
  // Neutrals take the script of the text before them (or after, at the start).
  int last = HB_SCRIPT_COMMON;
  // Neutrals at the very start stay neutral in this pass; the last loop gives them the first
  // strong script, or Latin if there is none.
  for (Char& c : chars) {
    if (IsNeutral(hb_script_t(c.script))) c.script = last;
    else last = c.script;
  }
  auto firstStrong = std::find_if(chars.begin(), chars.end(), [](const Char& c) { return !IsNeutral(hb_script_t(c.script)); });
  int lead = firstStrong == chars.end() ? int(HB_SCRIPT_LATIN) : firstStrong->script;
  for (Char& c : chars)
    if (IsNeutral(hb_script_t(c.script))) c.script = lead;
    else break;
  return chars;
}

ShapedParagraph TextShaper::Shape(const RichParagraph& paragraph, int primaryFont, float pixelSize) {
  ShapedParagraph out;
  out.align = paragraph.align;
  const std::string text = paragraph.PlainText();
  std::vector<Char> chars = Itemize(paragraph, text, primaryFont);
  // Neutrals are resolved by now, so digits ahead of Hebrew text still make the paragraph RTL.
  if (!chars.empty())
    out.rtl = hb_script_get_horizontal_direction(hb_script_t(chars.front().script)) == HB_DIRECTION_RTL;
  for (std::size_t b = 0; b < chars.size();) {
    std::size_t e = b + 1;
    // ShapeRun reads span, font, script and number from the run's first character, so the whole
    // run must agree on them.
    while (e < chars.size() && chars[e].span == chars[b].span && chars[e].font == chars[b].font &&
           chars[e].script == chars[b].script && chars[e].number == chars[b].number)
      ++e;
    ShapeRun(text, chars, b, e, paragraph, pixelSize, out);
    b = e;
  }
  // Break opportunities at character starts; glyphs take them by cluster.
  std::vector<std::pair<uint32_t, bool>> breaks;  // byte -> may break before
  std::vector<uint32_t> spaceBytes;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    bool brk = false;
    if (i > 0) {
      uint32_t prev = chars[i - 1].cp, cp = chars[i].cp;
      // Two spaces between words give one break, after the second, so spaces stay at the end of
      // the line before.
      brk = (IsBreakingSpace(prev) && !IsBreakingSpace(cp)) ||
            ((IsIdeographic(cp) || IsIdeographic(prev)) && !IsBreakingSpace(cp) && !NoBreakBefore(cp));
    }
    breaks.emplace_back(chars[i].byte, brk);
    if (IsBreakingSpace(chars[i].cp)) spaceBytes.push_back(chars[i].byte);
  }
  for (std::size_t g = 0; g < out.glyphs.size(); ++g) {
    ShapedGlyph& sg = out.glyphs[g];
    // Only the first glyph of a cluster may begin a line, so a letter and its mark stay together.
    bool clusterStart = g == 0 || out.glyphs[g - 1].cluster != sg.cluster;
    auto it = std::lower_bound(breaks.begin(), breaks.end(), std::make_pair(sg.cluster, false),
                               [](auto& a, auto& b) { return a.first < b.first; });
    sg.breakBefore = clusterStart && it != breaks.end() && it->first == sg.cluster && it->second;
    sg.space = std::binary_search(spaceBytes.begin(), spaceBytes.end(), sg.cluster);
  }
  return out;
}

void TextShaper::ShapeRun(const std::string& text, const std::vector<Char>& chars, std::size_t begin,
                          std::size_t end, const RichParagraph& p, float pixelSize, ShapedParagraph& out) {
  const Char& first = chars[begin];
  Font* font = fonts_.font(first.font);
  const TextSpan* span = first.span >= 0 ? &p.spans[std::size_t(first.span)] : nullptr;
  // A base of 14 at 150% gives 21; a fixed size ignores the base.
  float px = span ? span->sizePixels.value_or(pixelSize * span->sizeScale) : pixelSize;
  uint32_t startByte = first.byte;
  uint32_t endByte = end < chars.size() ? chars[end].byte : static_cast<uint32_t>(text.size());
  if (!font) {  // no font at all: keep the characters as empty boxes of no width
    for (std::size_t i = begin; i < end; ++i)
      out.glyphs.push_back(ShapedGlyph{first.font, 0, px, 0, vec2(0), chars[i].byte, span ? span->color : std::nullopt});
    return;
  }
  hb_buffer_t* buf = hb_buffer_create();
  // The whole paragraph is context, so joining continues across colour changes.
  hb_buffer_add_utf8(buf, text.data(), static_cast<int>(text.size()), startByte,
                     static_cast<int>(endByte - startByte));
  hb_buffer_set_script(buf, hb_script_t(first.script));
  hb_buffer_set_direction(buf, first.number ? HB_DIRECTION_LTR
                                            : hb_script_get_horizontal_direction(hb_script_t(first.script)));
  // Fills in only what is still unset, such as the language.
  hb_buffer_guess_segment_properties(buf);
  bool rtl = hb_buffer_get_direction(buf) == HB_DIRECTION_RTL;
  hb_shape(font->hb(), buf, nullptr, 0);
  unsigned n = 0;
  hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
  hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
  float k = font->UnitsToPixels(px);
  std::size_t at = out.glyphs.size();
  for (unsigned i = 0; i < n; ++i) {
    ShapedGlyph g;
    g.font = first.font;
    // After shaping, codepoint holds a glyph index, with 0 for a character the font lacks.
    g.glyph = info[i].codepoint;
    g.pixelSize = px;
    g.advance = float(pos[i].x_advance) * k;
    g.offset = vec2(float(pos[i].x_offset) * k, float(pos[i].y_offset) * k);
    g.cluster = info[i].cluster;
    g.color = span ? span->color : std::nullopt;
    g.rtl = rtl;
    out.glyphs.push_back(g);
  }
  // HarfBuzz returns an RTL run in visual order, while line breaking and VisualOrder need logical
  // order. Only glyphs from this run are reversed.
  if (rtl) std::reverse(out.glyphs.begin() + std::ptrdiff_t(at), out.glyphs.end());
  hb_buffer_destroy(buf);
}

}  // namespace bh
