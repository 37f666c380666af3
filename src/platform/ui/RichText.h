#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"

namespace bh {

enum class TextAlign { Left, Center, Right };

// A stretch of text with one look.
struct TextSpan {
  std::string text;
  std::optional<vec4> color;      // none: the label's colour
  float sizeScale = 1;            // <size=NN%>
  std::optional<float> sizePixels;  // <size=NN>
};

// One line of the source (split at <br> and newlines); wrapping may make more.
struct RichParagraph {
  std::vector<TextSpan> spans;
  std::optional<TextAlign> align;  // none: the label's alignment
  std::string PlainText() const;
};

// The tag subset labels understand: <align=left|center|right> (quotes
// allowed), <size=NN%> and <size=NN>, </size>, <#rrggbb[aa]> and
// <color=#rrggbb|name>, </color>, <br>, </align>; <b>, <i> and their closers
// are accepted and ignored. Anything else stays as literal text.
class RichText {
 public:
  static std::vector<RichParagraph> Parse(const std::string& source, bool rich = true);
  // The visible text, tags removed, paragraphs joined by '\n'.
  static std::string Strip(const std::string& source);
};

}  // namespace bh
