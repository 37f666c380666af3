/*
 * Builds the vertex and index lists of six simple solids and surfaces. Flat faces come from
 * AddQuad, which already winds its triangles correctly; round shapes come from Revolve, with
 * AddDisc and Append supplying the cylinder's caps, and need FixWinding as their last step. Get
 * builds one default-sized copy of each shape and hands it out by name.
 */
#include "platform/render/Primitives.h"

#include <cmath>
#include <map>

namespace bh {

namespace {

constexpr float kPi = 3.14159265358979f;

// Four corners of a face seen from outside: normal n, screen-up v.
void AddQuad(MeshData& m, vec3 center, vec3 n, vec3 v, vec2 halfSize) {
  // For n (0, 0, -1) and v (0, 1, 0) this gives (1, 0, 0). Both must be unit length and
  // perpendicular, or the face is skewed or scaled.
  vec3 u = glm::cross(n, v);  // screen-right of a viewer facing the face (left-handed)
  auto base = uint32_t(m.positions.size());
  const vec2 corners[4] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
  for (const vec2& c : corners) {
    m.positions.push_back(center + u * (c.x * halfSize.x) + v * (c.y * halfSize.y));
    m.normals.push_back(n);
    // The upper left corner gets uv (0, 0) and the lower right (1, 1), so v runs down the face.
    m.uvs.push_back(vec2((c.x + 1) * 0.5f, (1 - c.y) * 0.5f));
  }
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// A body of revolution around Y from a profile of (radius, height) points.
MeshData Revolve(const std::vector<vec2>& profile, const std::vector<vec2>& profileNormals, int segments) {
  // Both lists must have the same length and at least two points, since rows - 1 divides the v
  // coordinate below.
  MeshData m;
  const int rows = int(profile.size());
  for (int r = 0; r < rows; ++r) {
    // The first column is repeated at the end so the texture can run from u = 0 to u = 1 without
    // wrapping back: 24 segments give 25 vertices a row.
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * kPi * float(s) / float(segments);
      vec3 dir(std::cos(a), 0, std::sin(a));
      m.positions.push_back(dir * profile[r].x + vec3(0, profile[r].y, 0));
      vec3 n = dir * profileNormals[r].x + vec3(0, profileNormals[r].y, 0);
      // Normalizing a zero vector would give NaN, so such a normal points up instead.
      m.normals.push_back(glm::length(n) > 0 ? glm::normalize(n) : vec3(0, 1, 0));
      m.uvs.push_back(vec2(float(s) / float(segments), float(r) / float(rows - 1)));
    }
  }
  const uint32_t stride = uint32_t(segments + 1);
  for (int r = 0; r + 1 < rows; ++r)
    for (int s = 0; s < segments; ++s) {
      // Corners of one grid cell: a and b on this row, c and d on the next. With 24 segments, row
      // 1 and column 2 give a = 27, b = 28, c = 52, d = 53.
      uint32_t a = uint32_t(r) * stride + uint32_t(s), b = a + 1, c = a + stride, d = c + 1;
      for (uint32_t i : {a, c, b, b, c, d}) m.indices.push_back(i);
    }
  return m;
}

// Adds a flat disc at height y facing up (+1) or down (-1).
void AddDisc(MeshData& m, float y, float radius, float facing, int segments) {
  // The centre vertex comes first, then segments + 1 rim vertices, the last repeating the first.
  // Triangles are listed in the same order whichever way the disc faces, so the caller must run
  // FixWinding afterwards.
  auto center = uint32_t(m.positions.size());
  m.positions.push_back(vec3(0, y, 0));
  m.normals.push_back(vec3(0, facing, 0));
  m.uvs.push_back(vec2(0.5f));
  for (int s = 0; s <= segments; ++s) {
    float a = 2 * kPi * float(s) / float(segments);
    m.positions.push_back(vec3(std::cos(a) * radius, y, std::sin(a) * radius));
    m.normals.push_back(vec3(0, facing, 0));
    m.uvs.push_back(vec2(0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f));
  }
  for (int s = 0; s < segments; ++s)
    for (uint32_t i : {center, center + 1 + uint32_t(s), center + 2 + uint32_t(s)}) m.indices.push_back(i);
}

void Append(MeshData& into, const MeshData& from) {
  // Indices count from the start of their own mesh, so they shift by the vertices already present;
  // this must be read before the insert.
  auto base = uint32_t(into.positions.size());
  into.positions.insert(into.positions.end(), from.positions.begin(), from.positions.end());
  into.normals.insert(into.normals.end(), from.normals.begin(), from.normals.end());
  into.uvs.insert(into.uvs.end(), from.uvs.begin(), from.uvs.end());
  for (uint32_t i : from.indices) into.indices.push_back(base + i);
}

}  // namespace

void Primitives::FixWinding(MeshData& m) {
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    // In left-handed axes the cross product points towards the side from which a, b, c run
    // clockwise. If it opposes the summed vertex normals, swapping two corners turns the triangle
    // over; one with no area gives 0 and stays.
    vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
    if (glm::dot(face, n) < 0) std::swap(m.indices[t + 1], m.indices[t + 2]);
  }
}

MeshData Primitives::Box(vec3 size) {
  MeshData m;
  m.name = "box";
  vec3 h = size * 0.5f;
  // Faces do not share corners, because each needs its own normals and uvs: 24 vertices and 36
  // indices in all.
  AddQuad(m, {0, 0, h.z}, {0, 0, 1}, {0, 1, 0}, {h.x, h.y});
  AddQuad(m, {0, 0, -h.z}, {0, 0, -1}, {0, 1, 0}, {h.x, h.y});
  AddQuad(m, {h.x, 0, 0}, {1, 0, 0}, {0, 1, 0}, {h.z, h.y});
  AddQuad(m, {-h.x, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {h.z, h.y});
  AddQuad(m, {0, h.y, 0}, {0, 1, 0}, {0, 0, 1}, {h.x, h.z});
  AddQuad(m, {0, -h.y, 0}, {0, -1, 0}, {0, 0, 1}, {h.x, h.z});
  return m;
}

MeshData Primitives::Sphere(int segments, int rings) {
  std::vector<vec2> profile, normals;
  for (int r = 0; r <= rings; ++r) {
    // The angle climbs from the south pole to the north. With 16 rings, row 8 is the equator, at
    // radius 0.5 and height 0.
    float a = -kPi / 2 + kPi * float(r) / float(rings);
    profile.push_back(vec2(std::cos(a) * 0.5f, std::sin(a) * 0.5f));
    normals.push_back(vec2(std::cos(a), std::sin(a)));
  }
  MeshData m = Revolve(profile, normals, segments);
  m.name = "sphere";
  FixWinding(m);
  return m;
}

MeshData Primitives::Capsule(int segments, int rings) {
  std::vector<vec2> profile, normals;
  // Each cap gets at least two steps, however few rings are asked for. The default 16 rings give 8
  // steps a cap, so 18 rows.
  const int half = std::max(2, rings / 2);
  for (int r = 0; r <= half; ++r) {  // bottom cap, then top cap: the seam between is the side
    float a = -kPi / 2 + (kPi / 2) * float(r) / float(half);
    // The cap centres sit at heights -0.5 and 0.5 with radius 0.5, so the shape spans -1 to 1 and
    // its straight side is 1 long.
    profile.push_back(vec2(std::cos(a) * 0.5f, -0.5f + std::sin(a) * 0.5f));
    normals.push_back(vec2(std::cos(a), std::sin(a)));
  }
  for (int r = 0; r <= half; ++r) {
    float a = (kPi / 2) * float(r) / float(half);
    profile.push_back(vec2(std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f));
    normals.push_back(vec2(std::cos(a), std::sin(a)));
  }
  MeshData m = Revolve(profile, normals, segments);
  m.name = "capsule";
  FixWinding(m);
  return m;
}

MeshData Primitives::Cylinder(int segments) {
  // The caps get rim vertices of their own: sharing them with the side would blend the normals and
  // round off the edge.
  MeshData m = Revolve({{0.5f, -1}, {0.5f, 1}}, {{1, 0}, {1, 0}}, segments);
  MeshData caps;
  AddDisc(caps, 1, 0.5f, 1, segments);
  AddDisc(caps, -1, 0.5f, -1, segments);
  Append(m, caps);
  m.name = "cylinder";
  FixWinding(m);
  return m;
}

MeshData Primitives::Plane(float size) {
  MeshData m;
  m.name = "plane";
  AddQuad(m, vec3(0), {0, 1, 0}, {0, 0, 1}, vec2(size * 0.5f));
  return m;
}

MeshData Primitives::Quad() {
  MeshData m;
  m.name = "quad";
  AddQuad(m, vec3(0), {0, 0, -1}, {0, 1, 0}, vec2(0.5f));
  return m;
}

// The first call builds all six shapes, even when one is wanted; later calls only look up the
// name, which is case-sensitive.
std::shared_ptr<const MeshData> Primitives::Get(const std::string& name) {
  // Built once and never changed afterwards.
  static const std::map<std::string, std::shared_ptr<const MeshData>> shapes = {
      {"box", std::make_shared<const MeshData>(Box())},
      {"sphere", std::make_shared<const MeshData>(Sphere())},
      {"capsule", std::make_shared<const MeshData>(Capsule())},
      {"cylinder", std::make_shared<const MeshData>(Cylinder())},
      {"plane", std::make_shared<const MeshData>(Plane())},
      {"quad", std::make_shared<const MeshData>(Quad())},
  };
  auto it = shapes.find(name);
  return it == shapes.end() ? nullptr : it->second;
}

}  // namespace bh
