#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/MathUtil.h"

namespace bh {

class Texture;

// How a quad's fragment colour is made (one shader does all three).
enum class UiFill : uint8_t { Texture = 0, Glyph = 1, Solid = 2 };

struct UiVertex {
  vec3 pos;
  vec2 uv;
  vec4 color;
  float fill;
};

// Which texture a run of quads samples: a sprite or a glyph atlas page.
struct UiTextureRef {
  Texture* sprite = nullptr;
  int atlasPage = -1;
  bool operator==(const UiTextureRef&) const = default;
};

struct UiDrawRun {
  UiTextureRef texture;
  uint32_t firstQuad = 0, quadCount = 0;
};

// Quads collected on the CPU in drawing order; consecutive quads that share a
// texture become one draw. Solid quads join any run.
class UiBatch {
 public:
  // Screen quad, corners in pixels, uv0 at min (bottom left), uv1 at max.
  void AddQuad(vec2 min, vec2 max, vec2 uv0, vec2 uv1, vec4 color, UiFill fill, UiTextureRef tex = {});
  // Any four corners (bottom left, bottom right, top right, top left); world text.
  void AddQuad(const vec3 (&corners)[4], vec2 uv0, vec2 uv1, vec4 color, UiFill fill, UiTextureRef tex = {});
  void Clear();
  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<UiDrawRun>& runs() const { return runs_; }
  std::size_t quadCount() const { return vertices_.size() / 4; }

 private:
  std::vector<UiVertex> vertices_;
  std::vector<UiDrawRun> runs_;
};

}  // namespace bh
