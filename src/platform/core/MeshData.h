#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/MathUtil.h"

namespace bh {

// Index range of one material slot.
struct SubMesh {
  uint32_t indexStart = 0;
  uint32_t indexCount = 0;
};

// Plain triangle geometry, shared by rendering (upload), physics (mesh
// colliders) and navigation (mesh building). No GL or library types here.
struct MeshData {
  std::string name;
  std::vector<vec3> positions;
  std::vector<vec3> normals;
  std::vector<vec2> uvs;
  std::vector<vec4> colors;          // per-vertex tint (rgb) and baked occlusion (a); empty: white
  std::vector<vec3> bakedLight;      // static lamps' light (linear rgb) baked per vertex; empty: none
  std::vector<glm::u16vec4> joints;  // skinning: up to four joints per vertex
  std::vector<vec4> weights;
  std::vector<uint32_t> indices;     // triangles
  std::vector<SubMesh> submeshes;    // empty: one slot covering all indices

  Bounds bounds() const {
    Bounds b;
    if (positions.empty()) return b;
    b.min = b.max = positions[0];
    for (const vec3& p : positions) b.Encapsulate(p);
    return b;
  }
  std::size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace bh
