/*
 * Turns font names and characters into indices into one list of loaded faces, with fontconfig
 * finding files and FreeType opening them. A name goes through Resolve, which opens a file
 * directly or asks Match for one; FontFor then picks a face for each character, trying the primary
 * font, a short fixed chain and finally a per-character search. OpenFile is the one place that
 * appends to the list, so an index stays valid until destruction. Lookups by name, file and
 * codepoint are cached, failures included as -1.
 */
#include "platform/ui/FontLibrary.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <fontconfig/fontconfig.h>

#include "platform/core/AsciiCase.h"
#include "platform/core/LaunchPrefetch.h"
#include "platform/core/Log.h"

namespace bh {
namespace {

// Names content uses for "the default UI font".
bool IsSansAlias(const std::string& name) {
  // Case and one font extension are ignored: "Arial.TTF" becomes "arial.ttf", then "arial", and
  // matches. An empty name counts as an alias too.
  std::string n = ToLower(name);
  for (const char* ext : {".ttf", ".otf", ".ttc"})
    if (n.size() > 4 && n.ends_with(ext)) n.resize(n.size() - 4);
  return n.empty() || n == "arial" || n == "sans" || n == "sans-serif" || n == "legacyruntime" ||
         n == ToLower(FontLibrary::kSansFamily);
}

// fontconfig reads its configuration and font caches for tens of milliseconds:
// the game's copy loads while the window and GL start.
LaunchPrefetch<FcConfig*> launchConfig([](const Settings&, const LaunchOptions& o) { return !o.headless; },
                                       [] { return FcInitLoadConfigAndFonts(); },
                                       [](FcConfig* c) {
                                         if (c) FcConfigDestroy(c);
                                       });

}  // namespace

FontLibrary::FontLibrary() {
  if (FT_Init_FreeType(&ft_) != 0) {
    ft_ = nullptr;
    Log::Error("FreeType did not start");
  }
  fc_ = launchConfig.Take();
  if (!fc_) Log::Error("fontconfig did not start");
}

FontLibrary::~FontLibrary() {
  // FT_Done_FreeType also discards the faces still open in the library, so the fonts must go
  // first.
  fonts_.clear();
  if (ft_) FT_Done_FreeType(ft_);
  if (fc_) FcConfigDestroy(fc_);
}

Font* FontLibrary::font(int index) const {
  return index >= 0 && index < count() ? fonts_[static_cast<std::size_t>(index)].get() : nullptr;
}

int FontLibrary::OpenFile(const std::string& file, int faceIndex) {
  auto key = std::make_pair(file, faceIndex);
  if (auto it = byFile_.find(key); it != byFile_.end()) return it->second;
  int result = -1;
  if (ft_)
    if (auto f = Font::Load(ft_, file, faceIndex)) {
      fonts_.push_back(std::move(f));
      result = count() - 1;
    }
  // A failed load is stored too, so a bad file is not opened again.
  byFile_[key] = result;
  return result;
}

// True means fontconfig offered some file, not that it has the requested family or character: it
// returns the nearest font. The outputs are written only on success.
bool FontLibrary::Match(const std::string& family, uint32_t codepoint, std::string& file, int& index) {
  if (!fc_) return false;
  FcPattern* pat = FcPatternCreate();
  if (!family.empty()) FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcCharSet* cs = nullptr;
  // Codepoint 0 means no character is required.
  if (codepoint) {
    cs = FcCharSetCreate();
    FcCharSetAddChar(cs, codepoint);
    FcPatternAddCharSet(pat, FC_CHARSET, cs);
  }
  FcConfigSubstitute(fc_, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res = FcResultNoMatch;
  FcPattern* match = FcFontMatch(fc_, pat, &res);
  bool ok = false;
  if (match) {
    FcChar8* f = nullptr;
    int idx = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &f) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &idx);
      // The string belongs to the match pattern, so it is copied before that is destroyed.
      file = reinterpret_cast<const char*>(f);
      index = idx;
      ok = true;
    }
    FcPatternDestroy(match);
  }
  if (cs) FcCharSetDestroy(cs);
  FcPatternDestroy(pat);
  return ok;
}

int FontLibrary::Resolve(const std::string& name) {
  if (auto it = byName_.find(name); it != byName_.end()) return it->second;
  int result = -1;
  std::error_code ec;
  if (!IsSansAlias(name) && std::filesystem::is_regular_file(name, ec)) {
    result = OpenFile(name, 0);
  } else {
    std::string family = IsSansAlias(name) ? kSansFamily : name;
    for (const char* ext : {".ttf", ".otf", ".ttc"})
      if (family.ends_with(ext)) family.resize(family.size() - 4);
    std::string file;
    int index = 0;
    if (Match(family, 0, file, index)) result = OpenFile(file, index);
  }
  // Logged once per name, since the cached -1 answers later calls.
  if (result < 0) Log::Error("No font for \"" + name + "\"");
  byName_[name] = result;
  return result;
}

int FontLibrary::FallbackFor(uint32_t codepoint) {
  if (auto it = byCodepoint_.find(codepoint); it != byCodepoint_.end()) return it->second;
  int result = -1;
  std::string file;
  int index = 0;
  if (Match("", codepoint, file, index)) {
    int f = OpenFile(file, index);
    // The nearest match may lack the character, so the opened face is checked before it is
    // accepted.
    if (f >= 0 && fonts_[static_cast<std::size_t>(f)]->HasGlyph(codepoint)) result = f;
  }
  byCodepoint_[codepoint] = result;
  return result;
}

int FontLibrary::FontFor(int primary, uint32_t codepoint) {
  if (Font* p = font(primary); p && p->HasGlyph(codepoint)) return primary;
  if (!chainReady_) {
    chainReady_ = true;
    for (const char* fam : {kSansFamily, kCjkFamily})
      if (int f = Resolve(fam); f >= 0) chain_.push_back(f);
  }
  for (int f : chain_)
    if (fonts_[static_cast<std::size_t>(f)]->HasGlyph(codepoint)) return f;
  int f = FallbackFor(codepoint);
  // With no fallback the primary index comes back even though it lacks the glyph; it may itself be
  // -1.
  return f >= 0 ? f : primary;
}

}  // namespace bh
