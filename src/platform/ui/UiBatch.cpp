/*
 * Collects coloured quads as four vertices each and groups neighbours into draw runs. The screen
 * overload only builds corners for the other one, which does the batching. A quad can join only
 * the last run, so drawing order is kept.
 */
#include "platform/ui/UiBatch.h"

namespace bh {

void UiBatch::AddQuad(vec2 min, vec2 max, vec2 uv0, vec2 uv1, vec4 color, UiFill fill, UiTextureRef tex) {
  const vec3 corners[4] = {vec3(min.x, min.y, 0), vec3(max.x, min.y, 0), vec3(max.x, max.y, 0),
                           vec3(min.x, max.y, 0)};
  AddQuad(corners, uv0, uv1, color, fill, tex);
}

void UiBatch::AddQuad(const vec3 (&c)[4], vec2 uv0, vec2 uv1, vec4 color, UiFill fill, UiTextureRef tex) {
  // Dropped before a vertex is stored, so runs and quadCount stay in step.
  if (color.a <= 0) return;
  float f = float(static_cast<int>(fill));
  vertices_.push_back({c[0], vec2(uv0.x, uv0.y), color, f});
  vertices_.push_back({c[1], vec2(uv1.x, uv0.y), color, f});
  vertices_.push_back({c[2], vec2(uv1.x, uv1.y), color, f});
  vertices_.push_back({c[3], vec2(uv0.x, uv1.y), color, f});
  uint32_t quad = static_cast<uint32_t>(quadCount() - 1);
  bool solid = fill == UiFill::Solid;
  if (!runs_.empty()) {
    UiDrawRun& last = runs_.back();
    bool lastUntextured = last.texture == UiTextureRef{};
    if (solid || last.texture == tex || lastUntextured) {
      // An untextured run takes the first texture that joins: solid, page 0, solid, sprite gives
      // runs of 3 and 1 quads.
      if (lastUntextured && !solid) last.texture = tex;
      ++last.quadCount;
      return;
    }
  }
  runs_.push_back(UiDrawRun{solid ? UiTextureRef{} : tex, quad, 1});
}

void UiBatch::Clear() {
  vertices_.clear();
  runs_.clear();
}

}  // namespace bh
