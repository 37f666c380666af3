/*
 * Checks how tagged text becomes paragraphs of styled spans, and what remains when the tags are
 * removed. Parse starts a new paragraph at each line break and gives it an alignment and spans
 * with their own colour and size; Strip returns just the visible text. Tags that cannot be read
 * stay in the text as written.
 */
#include <gtest/gtest.h>

#include "platform/ui/RichText.h"

namespace bh {
namespace {

TEST(RichText, ShopPriceLine) {
  auto p = RichText::Parse(
      "<align=\"center\"><size=140%>Price: <#ffff00>250</color></size><br><align=\"left\">Lives: 3<br>");
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].align, TextAlign::Center);
  ASSERT_EQ(p[0].spans.size(), 2u);
  EXPECT_EQ(p[0].spans[0].text, "Price: ");
  EXPECT_FLOAT_EQ(p[0].spans[0].sizeScale, 1.4f);
  EXPECT_FALSE(p[0].spans[0].color.has_value());
  EXPECT_EQ(p[0].spans[1].text, "250");
  EXPECT_EQ(p[0].spans[1].color, vec4(1, 1, 0, 1));
  EXPECT_EQ(p[1].align, TextAlign::Left);
  EXPECT_EQ(p[1].PlainText(), "Lives: 3");
  EXPECT_FLOAT_EQ(p[1].spans[0].sizeScale, 1.0f);
  // The text ends with a break, which still opens a third, empty paragraph.
  EXPECT_EQ(p[2].PlainText(), "");
}

TEST(RichText, StrayClosersAreHarmless) {
  // The colour closer has no opener. It must vanish from the text without disturbing the size or
  // alignment around it.
  auto p = RichText::Parse("<align=center><size=140%>-</color></size><br><align=left>x");
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].PlainText(), "-");
  EXPECT_EQ(p[0].align, TextAlign::Center);
  EXPECT_EQ(p[1].align, TextAlign::Left);
}

struct StripCase { const char* source; const char* visible; };

class RichStrip : public ::testing::TestWithParam<StripCase> {};

TEST_P(RichStrip, VisibleText) { EXPECT_EQ(RichText::Strip(GetParam().source), GetParam().visible); }

// A known tag with a bad value, such as a size of abc or a colour of five digits, is shown as text
// just like an unknown tag.
INSTANTIATE_TEST_SUITE_P(Tags, RichStrip, ::testing::Values(
    StripCase{"plain", "plain"},
    StripCase{"a<br>b", "a\nb"},
    StripCase{"a\nb", "a\nb"},
    StripCase{"<color=red>r</color><color=#00ff0080>g</color>", "rg"},
    StripCase{"<b>bold</b> <i>it</i>", "bold it"},
    StripCase{"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
    StripCase{"<unknown>x", "<unknown>x"},
    StripCase{"<size=abc>x", "<size=abc>x"},
    StripCase{"<#12345>x", "<#12345>x"},
    StripCase{"a <<br>b", "a <\nb"},
    StripCase{"<size=30>x</size>", "x"}));

// Runs of '<' once rescanned the rest of the text each (seconds for 200,000);
// bench_ui times them, this checks what they show.
TEST(RichText, LongRunsOfOpenersShowAsText) {
  const std::string many(200000, '<');
  EXPECT_EQ(RichText::Strip(many), many);
  EXPECT_EQ(RichText::Strip(many + "<b>x"), many + "x");
  std::string aligns = "x";
  for (int i = 0; i < 1000; ++i) aligns += "<align=right>";
  auto p = RichText::Parse(aligns + "<br><align=center>y");
  ASSERT_EQ(p.size(), 2u);
  EXPECT_NE(p[0].align, TextAlign::Right) << "a paragraph keeps the alignment of its first character";
  EXPECT_EQ(p[1].align, TextAlign::Center);
}

TEST(RichText, AbsoluteSizeAndAlphaColour) {
  auto p = RichText::Parse("<size=30><#ff000080>x");
  ASSERT_EQ(p[0].spans.size(), 1u);
  EXPECT_EQ(p[0].spans[0].sizePixels, 30.0f);
  // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502, hence the
  // tolerance.
  EXPECT_NEAR(p[0].spans[0].color->a, 0.5f, 0.01f);
}

TEST(RichText, PlainModeKeepsTags) {
  auto p = RichText::Parse("<b>x</b><br>y", false);
  // With false, even the break tag is plain text, so there is one paragraph.
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].PlainText(), "<b>x</b><br>y");
}

}  // namespace
}  // namespace bh
