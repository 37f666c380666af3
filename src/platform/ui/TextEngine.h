#pragma once
#include <string>

#include "platform/ui/FontLibrary.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/TextLayout.h"

namespace bh {

// Fonts, shaping and the glyph atlas in one place. Works without GL: layout,
// measurement and rasterising into the atlas are CPU work.
class TextEngine {
 public:
  TextEngine() : layout_(fonts_) {}
  FontLibrary& fonts() { return fonts_; }
  GlyphAtlas& atlas() { return atlas_; }
  TextLayoutResult Layout(const std::string& text, const TextSettings& s) { return layout_.Layout(text, s); }
  // The atlas entry for a placed glyph (rasterised on first use).
  const AtlasGlyph& Rasterize(const PlacedGlyph& g);

 private:
  FontLibrary fonts_;
  GlyphAtlas atlas_;
  TextLayout layout_;
};

}  // namespace bh
