/*
 * Rasterises glyphs with FreeType on first request and packs them into pages, row by row on
 * shelves. Get looks in glyphs_ first; on a miss it renders, asks Place for a spot and copies the
 * pixels there. Only the last page is tried for space, and a new one is added when it is full.
 */
#include "platform/ui/GlyphAtlas.h"

#include <algorithm>

#include "platform/ui/Font.h"

namespace bh {

bool GlyphAtlas::PlaceOn(Page& p, int w, int h, int& x, int& y) const {
  // Glyphs keep one empty pixel around them. On a 1024 page, a glyph 20 wide at cursor 1004 needs
  // 1025 and moves to the next shelf.
  if (p.cursorX + w + 1 > pageSize_) {  // next shelf
    p.cursorX = 1;
    p.cursorY += p.rowHeight + 1;
    p.rowHeight = 0;
  }
  if (p.cursorY + h + 1 > pageSize_) return false;
  x = p.cursorX;
  y = p.cursorY;
  p.cursorX += w + 1;
  p.rowHeight = std::max(p.rowHeight, h);
  return true;
}

bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
  // This check guarantees that a fresh page, whose cursors start at 1, can take the bitmap.
  if (w + 2 > pageSize_ || h + 2 > pageSize_) return false;
  if (!pages_.empty() && PlaceOn(pages_.back(), w, h, x, y)) {
    page = pageCount() - 1;
    return true;
  }
  Page p;
  p.pixels.assign(static_cast<std::size_t>(pageSize_) * static_cast<std::size_t>(pageSize_), 0);
  pages_.push_back(std::move(p));
  page = pageCount() - 1;
  return PlaceOn(pages_.back(), w, h, x, y);
}

const AtlasGlyph& GlyphAtlas::Get(Font& font, int fontIndex, uint32_t glyphId, int pixelSize) {
  // Clamping comes before the key is made, so sizes 0 and 1 share one entry.
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto key = std::make_tuple(fontIndex, glyphId, pixelSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  AtlasGlyph g;
  FT_Face face = font.face();
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0 &&
      FT_Load_Glyph(face, glyphId, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
    const FT_Bitmap& bm = face->glyph->bitmap;
    int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    if (w > 0 && h > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY && Place(w, h, g.page, g.x, g.y)) {
      Page& p = pages_[static_cast<std::size_t>(g.page)];
      for (int row = 0; row < h; ++row)
        std::copy_n(bm.buffer + row * bm.pitch, w,
                    p.pixels.begin() + static_cast<std::ptrdiff_t>((g.y + row) * pageSize_ + g.x));
      ++p.version;
      g.w = w;
      g.h = h;
      g.bearingX = face->glyph->bitmap_left;
      g.bearingY = face->glyph->bitmap_top;
    } else {
      g.page = -1;
    }
  }
  // Empty and failed glyphs are stored too, so they are not rendered again. Map references survive
  // later insertions.
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace bh
