// Shaping, fallback fonts and line breaking, all without GL.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/TextEngine.h"

namespace bh {
namespace {

class TextEngineTest : public ::testing::Test {
 protected:
  // All tests share this engine, so its atlas and fonts keep what earlier tests loaded; a test
  // must not expect them to start empty.
  static TextEngine& engine() {
    static TextEngine e;  // fontconfig start-up once for the whole suite
    return e;
  }
  // A width of 0 means no limit: the text stays on one line, which the wrapping tests use to
  // measure its natural width.
  TextLayoutResult Lay(const std::string& text, float width = 0, TextAlign align = TextAlign::Left) {
    TextSettings s;
    s.pixelSize = 24;
    s.maxWidth = width;
    s.align = align;
    return engine().Layout(text, s);
  }
  static std::vector<uint32_t> GlyphIds(const TextLayoutResult& r) {
    std::vector<uint32_t> ids;
    for (auto& g : r.glyphs) ids.push_back(g.glyph);
    return ids;
  }
};

TEST_F(TextEngineTest, ArialResolvesToTheUiSans) {
  FontLibrary& f = engine().fonts();
  int arial = f.Resolve("Arial.ttf");
  ASSERT_GE(arial, 0);
  EXPECT_EQ(arial, f.sans());
  EXPECT_EQ(f.font(arial)->family(), "DejaVu Sans");
}

struct ScriptCase {
  const char* name;
  const char* text;
  const char* family;
};

// The expected families must be available to the engine where the tests run; another fallback font
// fails the case even if it has every glyph.
class ScriptCoverage : public TextEngineTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptCoverage, EveryCharacterHasAGlyphFromTheExpectedFont) {
  auto r = Lay(GetParam().text);
  ASSERT_FALSE(r.glyphs.empty());
  EXPECT_EQ(r.missingGlyphs, 0);
  for (auto& g : r.glyphs) {
    // Glyph 0 is the font's placeholder for a character it lacks.
    EXPECT_NE(g.glyph, 0u);
    EXPECT_EQ(engine().fonts().font(g.font)->family(), GetParam().family);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ScriptCoverage,
    ::testing::Values(ScriptCase{"English", "Hello", "DejaVu Sans"},
                      ScriptCase{"Russian", "Привет", "DejaVu Sans"},
                      ScriptCase{"Turkish", "Çığ ğüşöİı", "DejaVu Sans"},
                      ScriptCase{"Arabic", "مرحبا", "DejaVu Sans"},
                      ScriptCase{"Japanese", "こんにちは世界", "WenQuanYi Micro Hei"},
                      ScriptCase{"Korean", "안녕하세요", "WenQuanYi Micro Hei"},
                      ScriptCase{"Chinese", "你好世界", "WenQuanYi Micro Hei"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextEngineTest, ArabicIsJoinedAndRightToLeft) {
  const std::string word = "بيت";  // beh, yeh, teh: initial, medial, final forms
  auto joined = Lay(word);
  // Each of these letters takes two bytes in UTF-8 and clusters are byte offsets, so the glyphs
  // from left to right carry clusters 4, 2 and 0.
  ASSERT_EQ(joined.glyphs.size(), 3u);
  // Visual order left to right is reading order right to left: clusters fall.
  for (std::size_t i = 1; i < joined.glyphs.size(); ++i) {
    EXPECT_LT(joined.glyphs[i].cluster, joined.glyphs[i - 1].cluster);
    EXPECT_GT(joined.glyphs[i].pen.x, joined.glyphs[i - 1].pen.x);
  }
  // Each letter alone gives its isolated form; inside the word the forms differ.
  int differing = 0;
  for (auto& g : joined.glyphs) {
    // Two bytes from the cluster are exactly one letter here; a text with letters of other lengths
    // would be cut wrongly.
    std::string letter = word.substr(g.cluster, 2);
    auto alone = Lay(letter);
    ASSERT_EQ(alone.glyphs.size(), 1u);
    if (alone.glyphs[0].glyph != g.glyph) ++differing;
  }
  EXPECT_EQ(differing, 3);
  // Lam followed by alef becomes one ligature glyph.
  EXPECT_EQ(Lay("لا").glyphs.size(), 1u);
}

TEST_F(TextEngineTest, LatinInsideArabicKeepsItsOwnOrder) {
  auto r = Lay("مرحبا abc");
  // The paragraph is right to left: the Latin word sits on the left and reads left to right.
  std::vector<uint32_t> latin;
  // Five Arabic letters of two bytes and a space make 11 bytes, so clusters from 11 on belong to
  // the Latin word. Glyphs are visited from left to right, so rising clusters mean it reads in its
  // own order.
  for (auto& g : r.glyphs)
    if (g.cluster >= 11) latin.push_back(g.cluster);
  ASSERT_EQ(latin.size(), 3u);
  EXPECT_TRUE(std::is_sorted(latin.begin(), latin.end()));
  EXPECT_GE(r.glyphs.front().cluster, 11u);
}

TEST_F(TextEngineTest, NumbersInsideArabicReadLeftToRight) {
  auto r = Lay("السعر 250");  // the price 250
  std::vector<uint32_t> digits;
  // The same count holds here: five letters and a space fill bytes 0 to 10, and the digits start
  // at 11.
  for (auto& g : r.glyphs)
    if (g.cluster >= 11) digits.push_back(g.cluster);
  ASSERT_EQ(digits.size(), 3u);
  EXPECT_TRUE(std::is_sorted(digits.begin(), digits.end()));
  EXPECT_GE(r.glyphs.front().cluster, 11u);  // the number sits on the left, after the word in reading order
}

TEST_F(TextEngineTest, WrapsAtSpacesInsideTheWidth) {
  auto one = Lay("alpha beta gamma delta");
  // 60% of the natural width cannot hold the whole text, so at least one break is certain whatever
  // the font's metrics are.
  auto wrapped = Lay("alpha beta gamma delta", one.size.x * 0.6f);
  EXPECT_EQ(one.lines.size(), 1u);
  ASSERT_GE(wrapped.lines.size(), 2u);
  for (auto& l : wrapped.lines) EXPECT_LE(l.width, one.size.x * 0.6f + 0.01f);
  // Lines start with whole words.
  std::vector<uint32_t> starts;
  // Takes the first glyph of each line: starts grows by one when a glyph has a line number not
  // seen yet. This relies on glyphs being stored line by line, and in left-to-right text that
  // first glyph is where the line begins.
  for (auto& g : wrapped.glyphs)
    if (starts.size() <= std::size_t(g.line)) starts.push_back(g.cluster);
  for (uint32_t s : starts) EXPECT_TRUE(s == 0 || std::string("alpha beta gamma delta")[s - 1] == ' ');
  // Two lines should be about twice as high as one; 1.9 leaves room for rounding.
  EXPECT_GT(wrapped.size.y, one.size.y * 1.9f);
}

TEST_F(TextEngineTest, CjkWrapsBetweenCharacters) {
  auto one = Lay("你好世界你好世界");
  // Half the natural width holds four of the eight characters, and the extra pixel keeps rounding
  // from pushing the fourth to another line. There are no spaces, so the break has to fall between
  // characters.
  auto wrapped = Lay("你好世界你好世界", one.size.x / 2 + 1);
  EXPECT_EQ(wrapped.lines.size(), 2u);
}

TEST_F(TextEngineTest, AWordLongerThanTheWidthIsCut) {
  // With no space to break at, the word itself must be split, or its line would be wider than 60.
  auto r = Lay("abcdefghijklmnop", 60);
  EXPECT_GT(r.lines.size(), 1u);
  for (auto& l : r.lines) EXPECT_LE(l.width, 60.01f);
}

TEST_F(TextEngineTest, AlignmentPlacesLinesInTheBox) {
  struct Case { TextAlign align; float expectedLeft; };
  auto natural = Lay("Hi");
  float w = 300;
  // The free space is the box width less the text's natural width: none of it goes before a
  // left-aligned line, half before a centred one and all of it before a right-aligned one.
  for (Case c : {Case{TextAlign::Left, 0}, Case{TextAlign::Center, (w - natural.size.x) / 2},
                 Case{TextAlign::Right, w - natural.size.x}}) {
    auto r = Lay("Hi", w, c.align);
    EXPECT_NEAR(r.glyphs.front().pen.x, c.expectedLeft, 0.5f) << int(c.align);
  }
}

TEST_F(TextEngineTest, RichSizeScalesGlyphsAndLines) {
  auto plain = Lay("Ab");
  auto big = Lay("<size=200%>Ab</size>");
  EXPECT_NEAR(big.size.x, plain.size.x * 2, 1.0f);
  EXPECT_NEAR(big.size.y, plain.size.y * 2, 1.0f);
  // 200% of the 24 pixels set in Lay is 48.
  EXPECT_FLOAT_EQ(big.glyphs[0].pixelSize, 48);
}

TEST_F(TextEngineTest, AtlasRasterisesGlyphsOnce) {
  auto r = Lay("AA");
  const AtlasGlyph& a = engine().Rasterize(r.glyphs[0]);
  // Counted after the first call, since the shared atlas may already hold glyphs from other tests;
  // only the change matters.
  std::size_t count = engine().atlas().glyphCount();
  const AtlasGlyph& b = engine().Rasterize(r.glyphs[1]);
  // Equal addresses show that both letters use one atlas entry, not two equal copies.
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(engine().atlas().glyphCount(), count);
  ASSERT_GE(a.page, 0);
  EXPECT_GT(a.w, 0);
  // The bitmap holds ink.
  const auto& px = engine().atlas().pagePixels(a.page);
  int ink = 0;
  // The page is stored row by row, so a pixel's index is y * pageSize + x. Each value above 128
  // adds one to ink, which tells a drawn letter from an empty box.
  for (int y = a.y; y < a.y + a.h; ++y)
    for (int x = a.x; x < a.x + a.w; ++x) ink += px[std::size_t(y * engine().atlas().pageSize() + x)] > 128;
  EXPECT_GT(ink, 10);
}

TEST_F(TextEngineTest, AtlasOpensANewPageWhenFull) {
  // A separate atlas with small 64-pixel pages, so the shared one is left alone. Thirty different
  // glyphs at size 20 need more room than one page has, and the rest must go to a new page.
  GlyphAtlas small(64);
  FontLibrary& f = engine().fonts();
  Font* sans = f.font(f.sans());
  for (uint32_t gid = 30; gid < 60; ++gid) small.Get(*sans, f.sans(), gid, 20);
  EXPECT_GT(small.pageCount(), 1);
}

}  // namespace
}  // namespace bh
