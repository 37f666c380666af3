#pragma once
#include <optional>

#include "platform/core/MeshData.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavMeshData.h"

namespace bh {

// Bakes world-space triangles into Detour tiles with Recast (one tile per
// tileSize x tileSize cells). Walkable polygons get area 0 and flag 1.
class NavMeshBuilder {
 public:
  // Empty when nothing is walkable.
  static std::optional<NavMeshData> Build(const MeshData& geometry, const NavBuildSettings& settings);

 private:
  struct Tile;
  static bool BuildTile(const MeshData& geometry, const NavBuildSettings& s, const Bounds& world, int tx, int ty,
                        std::vector<unsigned char>& out);
};

}  // namespace bh
