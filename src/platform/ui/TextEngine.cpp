/*
 * Fetches a placed glyph from the atlas at a whole pixel size: 14.4 asks for 14.
 */
#include "platform/ui/TextEngine.h"

#include <cmath>

namespace bh {

const AtlasGlyph& TextEngine::Rasterize(const PlacedGlyph& g) {
  static const AtlasGlyph kNone;
  Font* f = fonts_.font(g.font);
  if (!f) return kNone;
  return atlas_.Get(*f, g.font, g.glyph, static_cast<int>(std::lround(g.pixelSize)));
}

}  // namespace bh
