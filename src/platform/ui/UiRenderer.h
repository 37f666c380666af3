#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/ShaderProgram.h"
#include "platform/ui/UiBatch.h"

namespace bh {

class GlyphAtlas;

// Draws UiBatches with one shader (sprites, glyph coverage, plain colour).
// GL objects are made on first use; needs a current context.
class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // depthTest: world text against the scene's depth; screen overlays draw over everything.
  void Draw(const UiBatch& batch, const glm::mat4& mvp, GlyphAtlas& atlas, bool depthTest);
  bool ready() const { return program_.valid(); }
  int drawCalls() const { return drawCalls_; }

 private:
  bool Init();
  unsigned AtlasTexture(GlyphAtlas& atlas, int page);
  unsigned TextureFor(const UiTextureRef& ref, GlyphAtlas& atlas);

  ShaderProgram program_;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
  std::size_t iboQuads_ = 0;
  bool failed_ = false;
  struct Page { unsigned id = 0; uint64_t version = ~0ull; };
  std::vector<Page> pages_;
  int drawCalls_ = 0;
};

}  // namespace bh
