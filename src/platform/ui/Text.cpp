/*
 * Lays out a label and turns it into glyph quads. Layout keeps a single cached result, keyed on
 * the text and the settings that shape it, and serves both the preferred sizes and Populate.
 * Populate works in pixels, so it passes the canvas scale along, and EmitGlyphs then rasterises
 * and batches the glyphs.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextEngine.h"
#include "platform/ui/UiSystem.h"

namespace bh {

BH_COMPONENT(Text) {
  r.Inherit<Graphic>();
  r.Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("richText", &Text::richText)
      .Field("wrap", &Text::wrap)
      .Field("lineSpacing", &Text::lineSpacing);
}

TextEngine& Text::textEngine() const { return UiSystem::TextFor(engine()); }

TextSettings Text::Settings(float width, float scale) {
  TextSettings s;
  s.font = textEngine().fonts().Resolve(font);
  s.pixelSize = float(fontSize) * scale;
  s.maxWidth = width * scale;
  s.wrap = wrap;
  s.align = HorizontalOf(alignment);
  s.lineSpacing = lineSpacing;
  s.rich = richText;
  return s;
}

// The reference points at the one cached result, so a later call with another width or scale
// overwrites it.
const TextLayoutResult& Text::Layout(float width, float scale) {
  // Without wrap the width is keyed as 0, so resizing the box costs no new layout.
  Key key{text, font, float(fontSize) * scale, wrap ? width * scale : 0, lineSpacing, int(alignment), richText, wrap};
  if (!cached_ || !(key == cachedKey_)) {
    layout_ = textEngine().Layout(text, Settings(width, scale));
    cachedKey_ = key;
    cached_ = true;
  }
  return layout_;
}

float Text::preferredWidth() {
  // Wrapping is off only for this measurement, so size.x is the widest unbroken line.
  bool w = wrap;
  wrap = false;
  float result = Layout(0).size.x;
  wrap = w;
  return result;
}

float Text::preferredHeight() {
  RectTransform* rt = rectTransform();
  return Layout(rt ? rt->rect().size().x : 0).size.y;
}

void Text::Populate(UiBatch& batch, const UiRect& rect, float scale) {
  if (text.empty()) return;
  // Settings multiplies by scale again, so the pixel width goes back to canvas units first.
  const TextLayoutResult& l = Layout(rect.size().x / scale, scale);
  float freeY = rect.size().y - l.size.y;
  // Without wrapping the block is aligned on its own width inside the rect.
  float freeX = wrap ? 0 : rect.size().x - l.size.x;
  float ax = float(static_cast<int>(HorizontalOf(alignment))) * 0.5f;
  // With y up the block hangs from max.y: 100 px of rect and 40 of text leave 60, and a middle
  // anchor drops the top by 30.
  vec2 origin(rect.min.x + freeX * ax, rect.max.y - freeY * VerticalOf(alignment));
  EmitGlyphs(textEngine(), l, glm::round(origin), drawColor(), batch);
}

void EmitGlyphs(TextEngine& engine, const TextLayoutResult& layout, vec2 origin, vec4 color, UiBatch& batch) {
  const float inv = 1.0f / float(engine.atlas().pageSize());
  for (const PlacedGlyph& g : layout.glyphs) {
    const AtlasGlyph& a = engine.Rasterize(g);
    if (a.page < 0) continue;
    float x0 = std::round(origin.x + g.pen.x) + float(a.bearingX);
    float top = std::round(origin.y - g.pen.y) + float(a.bearingY);
    // A span's colour replaces the label's RGB but is still faded by its alpha: 1 times 0.5 gives
    // 0.5.
    vec4 c = g.color ? vec4(vec3(*g.color), g.color->a * color.a) : color;
    batch.AddQuad(vec2(x0, top - float(a.h)), vec2(x0 + float(a.w), top), vec2(float(a.x), float(a.y + a.h)) * inv,
                  vec2(float(a.x + a.w), float(a.y)) * inv, c, UiFill::Glyph, UiTextureRef{nullptr, a.page});
  }
}

}  // namespace bh
