/*
 * Turns a batch into OpenGL draws with one vertex layout, one shader and one draw call per run.
 * Draw makes the GL objects through Init on first use, resolves each run's texture, uploads the
 * vertices and then walks the runs in order. Atlas pages are mirrored in pages_ by index and
 * refreshed when their version changes, so every Draw must be given the same atlas.
 */
#include "platform/ui/UiRenderer.h"

#include <string>

#include <epoxy/gl.h>

#include "platform/core/Log.h"
#include "platform/render/GlContext.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Texture.h"
#include "platform/ui/GlyphAtlas.h"

namespace bh {
namespace {

// Kept GLES 3.0 compatible; the version line is chosen at run time.
const char* const kVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_fill;
uniform mat4 u_mvp;
out vec2 v_uv;
out vec4 v_color;
out float v_fill;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_fill = a_fill;
  gl_Position = u_mvp * vec4(a_pos, 1.0);
}
)";

// v_fill carries the UiFill value, equal at all four corners; the limits 0.5 and 1.5 leave room
// for interpolation error around 0, 1 and 2. A glyph takes its colour from the vertex and only its
// coverage from the red channel.
const char* const kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in float v_fill;
uniform sampler2D u_tex;
out vec4 o_color;
void main() {
  vec4 t = texture(u_tex, v_uv);
  if (v_fill < 0.5) o_color = t * v_color;
  else if (v_fill < 1.5) o_color = vec4(v_color.rgb, v_color.a * t.r);
  else o_color = v_color;
}
)";

}  // namespace

UiRenderer::~UiRenderer() {
  if (!GlContext::Current() || !program_.valid()) return;
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteTextures(1, &white_);
  for (Page& p : pages_)
    if (p.id) glDeleteTextures(1, &p.id);
}

bool UiRenderer::Init() {
  if (program_.valid()) return true;
  if (failed_ || !GlContext::Current()) return false;
  if (!program_.Build("UI", "", kVertex, kFragment)) {
    // Remembered so that a failed shader is not built again on each Draw; a missing context is not
    // remembered, so a later call can succeed.
    failed_ = true;
    return false;
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array records this binding, so it must be bound first; drawing then finds the
  // indices through it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  auto attr = [](GLuint i, GLint n, std::size_t offset) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, n, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offset));
  };
  attr(0, 3, offsetof(UiVertex, pos));
  attr(1, 2, offsetof(UiVertex, uv));
  attr(2, 4, offsetof(UiVertex, color));
  attr(3, 1, offsetof(UiVertex, fill));
  glBindVertexArray(0);
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

unsigned UiRenderer::AtlasTexture(GlyphAtlas& atlas, int page) {
  if (page < 0 || page >= atlas.pageCount()) return white_;
  if (pages_.size() <= std::size_t(page)) pages_.resize(std::size_t(page) + 1);
  Page& p = pages_[std::size_t(page)];
  int n = atlas.pageSize();
  if (!p.id) {
    glGenTextures(1, &p.id);
    glBindTexture(GL_TEXTURE_2D, p.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, n, n, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  if (p.version != atlas.pageVersion(page)) {
    glBindTexture(GL_TEXTURE_2D, p.id);
    // Rows are n single bytes, while the default alignment of 4 expects padding when n is not a
    // multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, n, n, GL_RED, GL_UNSIGNED_BYTE, atlas.pagePixels(page).data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    p.version = atlas.pageVersion(page);
  }
  return p.id;
}

unsigned UiRenderer::TextureFor(const UiTextureRef& ref, GlyphAtlas& atlas) {
  if (ref.sprite) {
    unsigned id = ref.sprite->GlId();
    return id ? id : white_;
  }
  if (ref.atlasPage >= 0) return AtlasTexture(atlas, ref.atlasPage);
  return white_;
}

void UiRenderer::Draw(const UiBatch& batch, const glm::mat4& mvp, GlyphAtlas& atlas, bool depthTest) {
  drawCalls_ = 0;
  if (batch.runs().empty() || !Init()) return;
  // Resolve textures first: uploads must not happen between draws of one batch.
  std::vector<unsigned> textures;
  textures.reserve(batch.runs().size());
  for (const UiDrawRun& r : batch.runs()) textures.push_back(TextureFor(r.texture, atlas));

  std::size_t quads = batch.quadCount();
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.vertices().size() * sizeof(UiVertex)), batch.vertices().data(),
               GL_STREAM_DRAW);
  // The index pattern is the same for any batch, so the buffer only grows: after 100 quads, a
  // batch of 40 uses its start. Quad 1 gives 4, 5, 6, 4, 6, 7.
  if (quads > iboQuads_) {
    std::vector<uint32_t> idx;
    idx.reserve(quads * 6);
    for (uint32_t q = 0; q < quads; ++q)
      for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(q * 4 + k);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
    iboQuads_ = quads;
  }
  program_.Use();
  program_.Set("u_mvp", mvp);
  program_.Set("u_tex", 0);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
  // 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  if (depthTest) glEnable(GL_DEPTH_TEST);
  else glDisable(GL_DEPTH_TEST);
  // Translucent quads may be tested against depth but must not write it, or they would hide what
  // is drawn behind them later.
  glDepthMask(GL_FALSE);
  for (std::size_t i = 0; i < batch.runs().size(); ++i) {
    const UiDrawRun& r = batch.runs()[i];
    glBindTexture(GL_TEXTURE_2D, textures[i]);
    // The offset is in bytes: a run starting at quad 3 begins at 3 * 6 * 4 = 72.
    glDrawElements(GL_TRIANGLES, GLsizei(r.quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(std::size_t(r.firstQuad) * 6 * sizeof(uint32_t)));
    ++drawCalls_;
  }
  // Left off, it would also stop the next depth clear.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace bh
