#pragma once
#include <memory>
#include <string>

#include "platform/core/MeshData.h"

namespace bh {

// Built-in shapes, sized like the usual engine defaults: box 1 m, sphere 1 m
// across, capsule and cylinder 2 m tall and 1 m across (Y axis), plane 10 x 10 m
// facing up, quad 1 x 1 m facing -Z. Triangles wind clockwise seen from outside.
class Primitives {
 public:
  // Shared immutable mesh for a name; null for an unknown name.
  static std::shared_ptr<const MeshData> Get(const std::string& name);
  static MeshData Box(vec3 size = vec3(1));
  static MeshData Sphere(int segments = 24, int rings = 16);
  static MeshData Capsule(int segments = 24, int rings = 16);
  static MeshData Cylinder(int segments = 24);
  static MeshData Plane(float size = 10);
  static MeshData Quad();
  // Swaps triangles so each winds clockwise seen from the side its normals face.
  static void FixWinding(MeshData& m);
};

}  // namespace bh
