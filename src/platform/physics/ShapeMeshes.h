#pragma once
#include <string>

#include "platform/core/MeshData.h"

namespace bh {

// Triangle meshes of collider shapes, faces wound so that
// cross(b - a, c - a) points outwards (what Recast expects for "up").
class ShapeMeshes {
 public:
  static MeshData Box(const vec3& center, const vec3& size);
  static MeshData Sphere(const vec3& center, float radius, int segments = 12);
  // axis: 0 X, 1 Y, 2 Z; height includes both caps.
  static MeshData Capsule(const vec3& center, float radius, float height, int axis, int segments = 12);
  // Built-in primitives by name: "Cube" (1 unit), "Plane" (10 x 10 in XZ), "Quad" (1 x 1 in XY).
  // Empty for an unknown name.
  static MeshData Primitive(const std::string& name);
  // Flips triangles whose winding disagrees with the mesh's vertex normals.
  static void OrientByNormals(MeshData& mesh);
};

}  // namespace bh
