/*
 * Streams per-object data to one GL buffer and aims the bound vertex array at a slice of it.
 * Upload must precede BindFrom, which creates no buffer itself.
 */
#include "platform/render/InstanceBuffer.h"

#include <epoxy/gl.h>

#include "platform/render/GlContext.h"

namespace bh {

InstanceBuffer::~InstanceBuffer() {
  if (vbo_ && GlContext::Current()) glDeleteBuffers(1, &vbo_);
}

void InstanceBuffer::Upload() {
  if (!vbo_) glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data_.size() * sizeof(Instance)), data_.empty() ? nullptr : data_.data(),
               GL_STREAM_DRAW);
}

void InstanceBuffer::BindFrom(std::size_t first) const {
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = GLsizei(sizeof(Instance));
  // An instance takes 80 bytes, so instance 3 starts at 240 and its colour at 304.
  const std::size_t base = first * sizeof(Instance);
  for (unsigned i = 0; i < 5; ++i) {
    const GLuint loc = kFirstLocation + i;
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + i * sizeof(glm::vec4)));
    // Advances once per instance, not per vertex.
    glVertexAttribDivisor(loc, 1);
  }
}

}  // namespace bh
