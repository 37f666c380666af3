#pragma once
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace bh {

class Font;

// Where one rasterised glyph sits in the atlas. Sizes in pixels; bearing is
// the bitmap's left edge and top edge relative to the pen on the baseline.
struct AtlasGlyph {
  int page = -1;  // -1: nothing to draw (space, or a glyph that failed)
  int x = 0, y = 0, w = 0, h = 0;
  int bearingX = 0, bearingY = 0;
};

// Glyph bitmaps (8-bit coverage) packed into square pages on the CPU, so
// layout and rasterising work without GL; the renderer uploads changed pages.
class GlyphAtlas {
 public:
  explicit GlyphAtlas(int pageSize = 1024) : pageSize_(pageSize) {}

  const AtlasGlyph& Get(Font& font, int fontIndex, uint32_t glyphId, int pixelSize);
  int pageSize() const { return pageSize_; }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  const std::vector<uint8_t>& pagePixels(int page) const { return pages_[static_cast<std::size_t>(page)].pixels; }
  // Bumped whenever a page gains a glyph.
  uint64_t pageVersion(int page) const { return pages_[static_cast<std::size_t>(page)].version; }
  std::size_t glyphCount() const { return glyphs_.size(); }

 private:
  struct Page {
    std::vector<uint8_t> pixels;
    int cursorX = 1, cursorY = 1, rowHeight = 0;
    uint64_t version = 0;
  };
  bool Place(int w, int h, int& page, int& x, int& y);
  bool PlaceOn(Page& p, int w, int h, int& x, int& y) const;

  int pageSize_;
  std::vector<Page> pages_;
  std::map<std::tuple<int, uint32_t, int>, AtlasGlyph> glyphs_;
};

}  // namespace bh
