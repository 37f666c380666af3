/*
 * Packs a MeshData into one interleaved static vertex buffer and one index buffer, and records
 * both in a vertex array so that drawing needs a single bind. The constructor makes every GL
 * object and so needs a current context. Draw does not bind anything itself, so Bind has to come
 * first, and a run of submeshes can share that bind.
 */
#include "platform/render/GpuMesh.h"

#include <cstddef>
#include <vector>

#include <epoxy/gl.h>

#include "platform/render/GlContext.h"

namespace bh {

namespace {
// One fixed layout for all meshes; attribute locations 0 to 6 below follow this order and must
// agree with the lit vertex shader's inputs.
struct Vertex {
  vec3 position;
  vec3 normal;
  vec2 uv;
  glm::u16vec4 joints;
  vec4 weights;
  glm::u8vec4 color;
  vec3 light;
};

// The clamp comes first because 1.2 would scale to 306, too large for a byte; 0.2 becomes 51.
glm::u8vec4 ColorBytes(vec4 c) { return glm::u8vec4(glm::round(glm::clamp(c, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

GpuMesh::GpuMesh(const MeshData& m) {
  bakedLight_ = !m.bakedLight.empty();
  // Both arrays must match the positions in length, which lets the loop index them unchecked.
  skinned_ = !m.joints.empty() && m.joints.size() == m.positions.size() && m.weights.size() == m.positions.size();
  std::vector<Vertex> verts(m.positions.size());
  for (std::size_t i = 0; i < verts.size(); ++i) {
    verts[i].position = m.positions[i];
    // Optional arrays are tested per vertex, so a short one is filled up with defaults.
    verts[i].normal = i < m.normals.size() ? m.normals[i] : vec3(0, 1, 0);
    verts[i].uv = i < m.uvs.size() ? m.uvs[i] : vec2(0);
    verts[i].joints = skinned_ ? m.joints[i] : glm::u16vec4(0);
    verts[i].weights = skinned_ ? m.weights[i] : vec4(1, 0, 0, 0);
    verts[i].color = ColorBytes(i < m.colors.size() ? m.colors[i] : vec4(1));
    verts[i].light = i < m.bakedLight.size() ? m.bakedLight[i] : vec3(0);
  }
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(Vertex)), verts.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &ebo_);
  // The vertex array records this binding, so it must be bound already.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
               GL_STATIC_DRAW);
  const auto stride = GLsizei(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  // The integer variant keeps joint numbers whole for the shader's uvec4.
  glVertexAttribIPointer(3, 4, GL_UNSIGNED_SHORT, stride, reinterpret_cast<void*>(offsetof(Vertex, joints)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, weights)));
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(6);
  glVertexAttribPointer(6, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, light)));
  glBindVertexArray(0);
  indexCount_ = uint32_t(m.indices.size());
}

GpuMesh::~GpuMesh() {
  // Without a current context the deletes are skipped.
  if (!GlContext::Current()) return;
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ebo_);
  glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::Bind() const { glBindVertexArray(vao_); }

void GpuMesh::Draw(const SubMesh& s, int instances) const {
  if (s.indexCount == 0 || s.indexStart + s.indexCount > indexCount_ || instances < 1) return;
  // With an index buffer bound this is a byte offset: index 30 gives 120.
  const void* first = reinterpret_cast<void*>(std::size_t(s.indexStart) * sizeof(uint32_t));
  if (instances == 1) glDrawElements(GL_TRIANGLES, GLsizei(s.indexCount), GL_UNSIGNED_INT, first);
  else glDrawElementsInstanced(GL_TRIANGLES, GLsizei(s.indexCount), GL_UNSIGNED_INT, first, instances);
}

}  // namespace bh
