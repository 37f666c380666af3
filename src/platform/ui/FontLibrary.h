#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Font.h"

struct _FcConfig;

namespace bh {

// Finds fonts through fontconfig and keeps them open. Every lookup falls back
// along one chain (the requested font, the UI sans, the CJK font, then
// whatever fontconfig offers for the character), so any script we ship renders.
class FontLibrary {
 public:
  static constexpr const char* kSansFamily = "DejaVu Sans";
  static constexpr const char* kCjkFamily = "WenQuanYi Micro Hei";

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Font index for a family or file name; "Arial.ttf", "Arial" and "" mean
  // the UI sans. -1 (logged once) when nothing at all can be opened.
  int Resolve(const std::string& name);
  // First font of the chain that starting at `primary` has a glyph for the
  // character; `primary` itself when none has.
  int FontFor(int primary, uint32_t codepoint);
  Font* font(int index) const;
  int count() const { return static_cast<int>(fonts_.size()); }
  int sans() { return Resolve(""); }

 private:
  int OpenFile(const std::string& file, int faceIndex);
  // fontconfig's best file for a family, or for a character when family is empty.
  bool Match(const std::string& family, uint32_t codepoint, std::string& file, int& index);
  int FallbackFor(uint32_t codepoint);

  FT_Library ft_ = nullptr;
  _FcConfig* fc_ = nullptr;
  std::vector<std::unique_ptr<Font>> fonts_;
  std::map<std::pair<std::string, int>, int> byFile_;
  std::map<std::string, int> byName_;
  std::map<uint32_t, int> byCodepoint_;
  std::vector<int> chain_;  // UI sans, CJK
  bool chainReady_ = false;
};

}  // namespace bh
