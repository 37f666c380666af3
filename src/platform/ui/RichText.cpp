/*
 * Turns label markup into paragraphs made of spans that each have one look. Parse cuts the source
 * at angle brackets and feeds a Parser: literal stretches go to Text, tag bodies to Tag, which
 * updates the colour and size stacks or the alignment. The look is read only when a character is
 * appended, so tags with no text between them leave no span. Open colours, sizes and alignment
 * carry over into the next paragraph.
 */
#include "platform/ui/RichText.h"

#include <cctype>
#include <cstdlib>

#include "platform/core/AsciiCase.h"

namespace bh {
namespace {

std::string Unquote(std::string v) {
  // The length check keeps a lone quote character from counting as both the opening and the
  // closing one.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return v;
}

std::optional<vec4> HexColor(const std::string& hex) {
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  for (char c : hex)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
  // Two hex digits make one channel: in "ff8000" byte(1) reads "80", which is 128 / 255, about
  // 0.5.
  auto byte = [&](int i) { return float(std::strtol(hex.substr(std::size_t(i) * 2, 2).c_str(), nullptr, 16)) / 255.0f; };
  return vec4(byte(0), byte(1), byte(2), hex.size() == 8 ? byte(3) : 1.0f);
}

std::optional<vec4> NamedColor(const std::string& name) {
  static const std::pair<const char*, vec4> kNames[] = {
      {"red", {1, 0, 0, 1}},    {"green", {0, 1, 0, 1}},      {"blue", {0, 0, 1, 1}},
      {"white", {1, 1, 1, 1}},  {"black", {0, 0, 0, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
      {"orange", {1, 0.5f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}};
  for (auto& [n, c] : kNames)
    if (name == n) return c;
  return std::nullopt;
}

std::optional<vec4> ParseColor(const std::string& v) {
  if (!v.empty() && v[0] == '#') return HexColor(v.substr(1));
  return NamedColor(ToLower(v));
}

// Builds paragraphs while tags change the current look.
class Parser {
 public:
  // Starts with one empty paragraph, so out.back() is valid from the first call and an empty
  // source still yields one paragraph.
  std::vector<RichParagraph> out{1};

  void Text(const std::string& s) {
    for (char c : s) {
      if (c == '\n') { Break(); continue; }
      if (c == '\r') continue;
      Current().text += c;
      paragraphHasText_ = true;
    }
  }
  void Break() {
    paragraphHasText_ = false;
    out.emplace_back();
    if (align_) out.back().align = align_;
  }
  // True when the tag was understood (and so is not shown).
  bool Tag(const std::string& raw) {
    std::string t = ToLower(raw);
    if (t == "br" || t == "br/" || t == "br /") { Break(); return true; }
    if (t == "b" || t == "/b" || t == "i" || t == "/i") return true;
    // A closer with nothing open is still hidden from the text; Pop ignores an empty stack.
    if (t == "/color") { Pop(colors_); return true; }
    if (t == "/size") { Pop(sizes_); return true; }
    if (t == "/align") { align_.reset(); return true; }
    // The short form shares the colour stack, so "/color" closes it as well.
    if (!t.empty() && t[0] == '#') return PushColor(t);
    auto eq = t.find('=');
    if (eq == std::string::npos) return false;
    std::string name = t.substr(0, eq), value = Unquote(t.substr(eq + 1));
    if (name == "color") return PushColor(value);
    if (name == "size") return PushSize(value);
    if (name == "align") return SetAlign(value);
    return false;
  }

 private:
  struct Size { float scale = 1; std::optional<float> pixels; };
  template <class V> static void Pop(std::vector<V>& v) { if (!v.empty()) v.pop_back(); }

  TextSpan& Current() {
    RichParagraph& p = out.back();
    std::optional<vec4> c = colors_.empty() ? std::nullopt : std::optional<vec4>(colors_.back());
    // Only the innermost size counts: 50% inside 200% gives a scale of 0.5, not 1.
    Size s = sizes_.empty() ? Size{} : sizes_.back();
    // A new span starts only when the look differs from the last one, so "a<b>b</b>c" stays a
    // single span.
    if (p.spans.empty() || p.spans.back().color != c || p.spans.back().sizeScale != s.scale ||
        p.spans.back().sizePixels != s.pixels)
      p.spans.push_back(TextSpan{"", c, s.scale, s.pixels});
    return p.spans.back();
  }
  bool PushColor(const std::string& v) {
    auto c = ParseColor(v);
    if (!c) return false;
    colors_.push_back(*c);
    return true;
  }
  bool PushSize(const std::string& v) {
    if (v.empty()) return false;
    char* end = nullptr;
    float n = std::strtof(v.c_str(), &end);
    if (end == v.c_str() || n <= 0) return false;
    Size s;
    // For "150%" strtof stops at the percent sign and the scale becomes 1.5; "20" and "20px" both
    // set 20 pixels and leave the scale at 1.
    if (*end == '%') s.scale = n / 100.0f;
    else if (*end == '\0' || std::string(end) == "px") s.pixels = n;
    else return false;
    sizes_.push_back(s);
    return true;
  }
  bool SetAlign(const std::string& v) {
    if (v == "left") align_ = TextAlign::Left;
    else if (v == "center") align_ = TextAlign::Center;
    else if (v == "right") align_ = TextAlign::Right;
    else return false;
    // A paragraph takes the alignment in force before its first character.
    if (!paragraphHasText_) out.back().align = align_;
    return true;
  }

  std::vector<vec4> colors_;
  std::vector<Size> sizes_;
  std::optional<TextAlign> align_;
  bool paragraphHasText_ = false;
};

}  // namespace

std::string RichParagraph::PlainText() const {
  std::string s;
  for (const TextSpan& sp : spans) s += sp.text;
  return s;
}

std::vector<RichParagraph> RichText::Parse(const std::string& source, bool rich) {
  Parser p;
  if (!rich) {
    // Tags stay literal here, but newlines still split paragraphs.
    p.Text(source);
    return std::move(p.out);
  }
  std::size_t i = 0;
  // The next '>' is found once and reused until passed: rescanning from every '<'
  // made a long run of them quadratic.
  std::size_t gt = 0;
  bool gtKnown = false;
  while (i < source.size()) {
    std::size_t lt = source.find('<', i);
    if (lt == std::string::npos) { p.Text(source.substr(i)); break; }
    p.Text(source.substr(i, lt - i));
    if (!gtKnown || (gt != std::string::npos && gt <= lt)) {
      gt = source.find('>', lt + 1);
      gtKnown = true;
    }
    std::size_t nextLt = source.find('<', lt + 1);
    // Tag must come last, because it changes the parser's state and may run only on a complete
    // body. On refusal just the '<' becomes text and scanning resumes right after it: in "a<b<br>"
    // the second '<' precedes the '>', so "a<b" is shown and the "<br>" still breaks the line.
    if (gt == std::string::npos || (nextLt != std::string::npos && nextLt < gt) ||
        !p.Tag(source.substr(lt + 1, gt - lt - 1))) {
      p.Text("<");
      i = lt + 1;
      continue;
    }
    i = gt + 1;
  }
  return std::move(p.out);
}

std::string RichText::Strip(const std::string& source) {
  std::string s;
  auto paras = Parse(source, true);
  for (std::size_t i = 0; i < paras.size(); ++i) {
    if (i) s += '\n';
    s += paras[i].PlainText();
  }
  return s;
}

}  // namespace bh
