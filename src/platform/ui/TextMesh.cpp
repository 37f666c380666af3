/*
 * Lays text out in raster pixels and maps the glyphs onto the object's plane as world quads.
 * Layout reruns only when a field that shapes the text changes, while colour, anchor and
 * characterSize are applied on each Populate. LateUpdate turns the object along the camera's line
 * of sight when faceCamera is set.
 */
#include "platform/ui/TextMesh.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/TextEngine.h"
#include "platform/ui/UiSystem.h"

namespace bh {

BH_COMPONENT(TextMesh) {
  r.Field("text", &TextMesh::text)
      .Field("font", &TextMesh::font)
      .Field("fontSize", &TextMesh::fontSize)
      .Field("characterSize", &TextMesh::characterSize)
      .Field("anchor", &TextMesh::anchor)
      .Field("alignment", &TextMesh::alignment)
      .Field("color", &TextMesh::color)
      .Field("richText", &TextMesh::richText)
      .Field("faceCamera", &TextMesh::faceCamera);
}

void TextMesh::LateUpdate() {
  if (!faceCamera) return;
  Camera* cam = Camera::main();
  if (!cam) return;
  vec3 away = transform()->position() - cam->transform()->position();
  // The length test avoids normalising a near-zero vector when the camera sits on the object.
  if (glm::dot(away, away) > 1e-8f) transform()->SetRotation(LookRotation(glm::normalize(away), cam->transform()->up()));
}

const TextLayoutResult& TextMesh::Layout() {
  if (text != cachedText_ || font != cachedFont_ || fontSize != cachedSize_ || int(alignment) != cachedAlign_ ||
      richText != cachedRich_) {
    TextEngine& te = UiSystem::TextFor(engine());
    TextSettings s;
    s.font = te.fonts().Resolve(font);
    s.pixelSize = float(fontSize);
    s.align = alignment;
    s.rich = richText;
    // With no wrap width, alignment only shifts lines against the widest one.
    s.wrap = false;
    layout_ = te.Layout(text, s);
    cachedText_ = text;
    cachedFont_ = font;
    cachedSize_ = fontSize;
    cachedAlign_ = int(alignment);
    cachedRich_ = richText;
  }
  return layout_;
}

void TextMesh::Populate(UiBatch& batch) {
  // fontSize is a divisor below, so zero must stop here.
  if (text.empty() || fontSize <= 0) return;
  const TextLayoutResult& l = Layout();
  TextEngine& te = UiSystem::TextFor(engine());
  // Layout pixels (y down from the block's top-left) to local units around the anchor.
  float k = characterSize / float(fontSize);
  // At fontSize 48 and characterSize 0.25, a 96 by 48 px block anchored MiddleCenter has its
  // anchor at (48, 24). Its top-left corner (0, 0) then maps to (-0.25, 0.125) in local units,
  // with y flipped to point up.
  vec2 anchorPx(l.size.x * float(static_cast<int>(HorizontalOf(anchor))) * 0.5f, l.size.y * VerticalOf(anchor));
  glm::mat4 m = transform()->localToWorld();
  auto world = [&](float x, float yDown) {
    return vec3(m * glm::vec4((x - anchorPx.x) * k, (anchorPx.y - yDown) * k, 0, 1));
  };
  const float inv = 1.0f / float(te.atlas().pageSize());
  for (const PlacedGlyph& g : l.glyphs) {
    const AtlasGlyph& a = te.Rasterize(g);
    if (a.page < 0) continue;
    float x0 = g.pen.x + float(a.bearingX), x1 = x0 + float(a.w);
    float top = g.pen.y - float(a.bearingY), bottom = top + float(a.h);
    // Corners go round from the bottom left, and the first uv likewise takes the glyph's left edge
    // and its far row, a.y + a.h.
    const vec3 corners[4] = {world(x0, bottom), world(x1, bottom), world(x1, top), world(x0, top)};
    vec4 c = g.color ? vec4(vec3(*g.color), g.color->a * color.a) : color;
    batch.AddQuad(corners, vec2(float(a.x), float(a.y + a.h)) * inv, vec2(float(a.x + a.w), float(a.y)) * inv, c,
                  UiFill::Glyph, UiTextureRef{nullptr, a.page});
  }
}

}  // namespace bh
