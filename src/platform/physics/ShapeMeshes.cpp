/*
 * Builds position and index data for boxes, spheres, capsules and named primitives, and rewinds
 * existing meshes to agree with their normals. The builders list corners without caring about
 * winding; AddTriangle() settles it from an outward hint. Sphere and capsule share Stretched(), a
 * sphere being a capsule with no straight part.
 */
#include "platform/physics/ShapeMeshes.h"

#include <cmath>

namespace bh {
namespace {

void AddTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c, const vec3& outward) {
  const auto& p = m.positions;
  const vec3 n = glm::cross(p[b] - p[a], p[c] - p[a]);
  // Swapping two corners reverses the cross product. A triangle without area gives zero here and
  // is kept as it is.
  if (glm::dot(n, outward) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

uint32_t AddVertex(MeshData& m, const vec3& v) {
  m.positions.push_back(v);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

// A sphere stretched along `axis` by `halfLength` (0 gives a sphere).
MeshData Stretched(const vec3& center, float radius, float halfLength, int axis, int segments) {
  MeshData m;
  // Integer division rounds odd counts down: 13 segments give 12 rings.
  const int rings = segments / 2 * 2;  // even, so the equator splits the halves
  auto axisVec = [axis](float a, float b, float c) {
    // (a, b, c) with b along the chosen axis.
    if (axis == 0) return vec3(b, a, c);
    if (axis == 2) return vec3(a, c, b);
    return vec3(a, b, c);
  };
  for (int r = 0; r <= rings; ++r) {
    const float phi = glm::pi<float>() * r / rings;  // 0 at the top pole
    // The upper half moves up by halfLength and the lower half down; the equator ring itself
    // counts as upper.
    const float y = std::cos(phi) * radius + (r <= rings / 2 ? halfLength : -halfLength);
    const float ring = std::sin(phi) * radius;
    for (int s = 0; s < segments; ++s) {
      const float th = glm::two_pi<float>() * s / segments;
      AddVertex(m, center + axisVec(std::cos(th) * ring, y, std::sin(th) * ring));
    }
    // y is about +halfLength at the equator, so y - 2 * halfLength puts the twin ring at
    // -halfLength. A sphere skips it, as both rings would coincide.
    if (r == rings / 2 && halfLength > 0) {  // second equator ring for the cylinder part
      for (int s = 0; s < segments; ++s) {
        const float th = glm::two_pi<float>() * s / segments;
        AddVertex(m, center + axisVec(std::cos(th) * ring, y - 2 * halfLength, std::sin(th) * ring));
      }
    }
  }
  // Counted from the vertices because the twin ring is optional: 12 segments make 13 rows for a
  // sphere and 14 for a capsule.
  const int rowCount = static_cast<int>(m.positions.size()) / segments;
  for (int r = 0; r + 1 < rowCount; ++r)
    for (int s = 0; s < segments; ++s) {
      // The modulo joins the last vertex of a row to its first, so no seam vertices are stored. At
      // the poles a row shrinks to a point, leaving one triangle of each quad with practically no
      // area.
      const uint32_t a = r * segments + s, b = r * segments + (s + 1) % segments;
      const uint32_t c = (r + 1) * segments + (s + 1) % segments, d = (r + 1) * segments + s;
      const vec3 mid = (m.positions[a] + m.positions[c]) * 0.5f;
      vec3 out = mid - center;
      // Along the straight part the surface faces purely sideways, so the axis component is
      // dropped from the hint.
      out[axis] = std::abs(out[axis]) <= halfLength ? 0.0f : out[axis];
      AddTriangle(m, a, b, c, out);
      AddTriangle(m, a, c, d, out);
    }
  return m;
}

}  // namespace

MeshData ShapeMeshes::Box(const vec3& center, const vec3& size) {
  MeshData m;
  const vec3 h = size * 0.5f;
  // The bits of i choose the signs of x, y and z: corner 5 (binary 101) is +x, -y, +z.
  for (int i = 0; i < 8; ++i)
    AddVertex(m, center + vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
  // Each face: four corners and its outward axis.
  const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  const vec3 normals[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
  for (int f = 0; f < 6; ++f) {
    const int* q = faces[f];
    AddTriangle(m, q[0], q[1], q[2], normals[f]);
    AddTriangle(m, q[0], q[2], q[3], normals[f]);
  }
  return m;
}

MeshData ShapeMeshes::Sphere(const vec3& center, float radius, int segments) {
  return Stretched(center, radius, 0, 1, segments);
}

MeshData ShapeMeshes::Capsule(const vec3& center, float radius, float height, int axis, int segments) {
  // The height includes the caps: height 2 with radius 0.5 leaves a half length of 0.5. A height
  // below two radii clamps to 0 and gives a sphere.
  return Stretched(center, radius, std::max(0.0f, height * 0.5f - radius), axis, segments);
}

MeshData ShapeMeshes::Primitive(const std::string& name) {
  if (name == "Cube") return Box(vec3(0), vec3(1));
  MeshData m;
  if (name == "Plane" || name == "Quad") {
    const bool plane = name == "Plane";
    const float h = plane ? 5.0f : 0.5f;
    for (int i = 0; i < 4; ++i) {
      const float a = i & 1 ? h : -h, b = i & 2 ? h : -h;
      AddVertex(m, plane ? vec3(a, 0, b) : vec3(a, b, 0));
    }
    const vec3 out = plane ? vec3(0, 1, 0) : vec3(0, 0, -1);
    // Corners 0 and 3 are opposite each other, so both triangles share that diagonal.
    AddTriangle(m, 0, 1, 3, out);
    AddTriangle(m, 0, 3, 2, out);
  }
  return m;
}

void ShapeMeshes::OrientByNormals(MeshData& mesh) {
  // Without one normal per position there is nothing to compare against, and the mesh stays
  // unchanged.
  if (mesh.normals.size() != mesh.positions.size()) return;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    const vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    const vec3 avg = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    if (glm::dot(face, avg) < 0) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
  }
}

}  // namespace bh
