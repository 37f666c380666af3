#pragma once
#include <cstdint>

#include "platform/core/MeshData.h"

namespace bh {

// One MeshData in GL buffers: a vertex array with position, normal, uv,
// colour (white when the mesh has none), baked light (none when the mesh
// has none) and, when skinned, joints and weights; drawn one submesh at a time, once or as `instances` copies
// (per-instance data from an InstanceBuffer).
class GpuMesh {
 public:
  explicit GpuMesh(const MeshData& m);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  bool skinned() const { return skinned_; }
  // Static lamps' light is in its vertices: the lamps marked baked skip it.
  bool bakedLight() const { return bakedLight_; }
  void Bind() const;
  void Draw(const SubMesh& s, int instances = 1) const;

 private:
  unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
  uint32_t indexCount_ = 0;
  bool skinned_ = false;
  bool bakedLight_ = false;
};

}  // namespace bh
