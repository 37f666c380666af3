/*
 * Bakes triangles into Detour tiles, one grid square at a time. Build measures the geometry, lays
 * the grid out from its lower corner and calls BuildTile for each square, which picks the nearby
 * triangles and takes them through voxels, filters, regions, contours and polygons to Detour's
 * binary form. Each stage works on the result of earlier ones, so their order is fixed. TileConfig
 * and Build must agree on origin and tile width, or Detour would look for points in the wrong
 * tile.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <cmath>
#include <cstring>
#include <memory>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

namespace bh {
namespace {

struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T> using RcPtr = std::unique_ptr<T, RecastFree>;

constexpr unsigned short kWalkableFlag = 1;

rcConfig TileConfig(const NavBuildSettings& s, const Bounds& world, int tx, int ty) {
  rcConfig c{};
  c.cs = s.cellSize;
  c.ch = s.cellHeight;
  c.walkableSlopeAngle = s.agentSlope;
  // Height and radius round up while climb rounds down, so rounding errs towards a bigger, less
  // able agent: radius 0.5 with 0.2 cells becomes 3 cells.
  c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
  c.walkableClimb = static_cast<int>(std::floor(s.agentClimb / c.ch));
  c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
  c.maxEdgeLen = static_cast<int>(12 / c.cs);
  c.maxSimplificationError = 1.3f;
  c.minRegionArea = 8 * 8;
  c.mergeRegionArea = 20 * 20;
  c.maxVertsPerPoly = 6;
  c.tileSize = s.tileSize;
  // The border lets erosion and regions near the edge see the neighbouring geometry, so adjoining
  // tiles match up. With the defaults it is 3 + 3 = 6 cells, making the grid 64 + 12 = 76 cells
  // wide.
  c.borderSize = c.walkableRadius + 3;
  c.width = c.height = c.tileSize + c.borderSize * 2;
  c.detailSampleDist = c.cs * 6;
  c.detailSampleMaxError = c.ch;
  const float tw = c.tileSize * c.cs;
  // With the defaults a tile is 12.8 units wide and its border 1.2, so tile 1 runs from 11.6 to
  // 26.8 past the world's minimum.
  c.bmin[0] = world.min.x + tx * tw - c.borderSize * c.cs;
  c.bmin[1] = world.min.y;
  c.bmin[2] = world.min.z + ty * tw - c.borderSize * c.cs;
  c.bmax[0] = world.min.x + (tx + 1) * tw + c.borderSize * c.cs;
  c.bmax[1] = world.max.y;
  c.bmax[2] = world.min.z + (ty + 1) * tw + c.borderSize * c.cs;
  return c;
}

// Triangles whose footprint touches the tile (with its border).
std::vector<int> TrianglesIn(const MeshData& g, const rcConfig& c) {
  std::vector<int> out;
  for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (int k = 0; k < 3; ++k) {
      const vec3& p = g.positions[g.indices[i + k]];
      lo[0] = std::min(lo[0], p.x), hi[0] = std::max(hi[0], p.x);
      lo[1] = std::min(lo[1], p.z), hi[1] = std::max(hi[1], p.z);
    }
    // Only x and z are compared, since each tile spans the world's full height. A box may overlap
    // where its triangle does not, which costs time but loses nothing.
    if (hi[0] < c.bmin[0] || lo[0] > c.bmax[0] || hi[1] < c.bmin[2] || lo[1] > c.bmax[2]) continue;
    for (int k = 0; k < 3; ++k) out.push_back(static_cast<int>(g.indices[i + k]));
  }
  return out;
}

unsigned int NextPow2(unsigned int v) {
  unsigned int p = 1;
  while (p < v) p <<= 1;
  return p;
}

unsigned int Log2(unsigned int v) {
  unsigned int r = 0;
  while (v >>= 1) ++r;
  return r;
}

}  // namespace

bool NavMeshBuilder::BuildTile(const MeshData& g, const NavBuildSettings& s, const Bounds& world, int tx, int ty,
                               std::vector<unsigned char>& out) {
  rcConfig c = TileConfig(s, world, tx, ty);
  std::vector<int> tris = TrianglesIn(g, c);
  if (tris.empty()) return false;
  const int ntris = static_cast<int>(tris.size() / 3);
  const float* verts = &g.positions[0].x;
  const int nverts = static_cast<int>(g.positions.size());
  rcContext ctx(false);

  RcPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) return false;
  // Area 0 is unwalkable. Marking raises only triangles within the slope limit; steeper ones are
  // still rasterized and so act as obstacles.
  std::vector<unsigned char> areas(ntris, 0);
  rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, verts, nverts, tris.data(), ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts, nverts, tris.data(), areas.data(), ntris, *solid, c.walkableClimb))
    return false;
  // This filter goes first because it can make spans walkable again, which would undo what the
  // ledge filter removes.
  rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);

  RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *chf)) return false;
  solid.reset();
  // Shrinking the area by the agent's radius lets later path queries treat the agent as a point.
  if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *chf)) return false;
  if (!rcBuildDistanceField(&ctx, *chf)) return false;
  if (!rcBuildRegions(&ctx, *chf, c.borderSize, c.minRegionArea, c.mergeRegionArea)) return false;

  RcPtr<rcContourSet> cset(rcAllocContourSet());
  if (!rcBuildContours(&ctx, *chf, c.maxSimplificationError, c.maxEdgeLen, *cset)) return false;
  if (cset->nconts == 0) return false;
  RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
  if (!rcBuildPolyMesh(&ctx, *cset, c.maxVertsPerPoly, *pmesh)) return false;
  RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, c.detailSampleDist, c.detailSampleMaxError, *dmesh)) return false;
  if (pmesh->npolys == 0) return false;
  // The default query filter rejects flag 0: every walkable polygon gets a flag.
  for (int i = 0; i < pmesh->npolys; ++i) {
    pmesh->areas[i] = 0;
    pmesh->flags[i] = kWalkableFlag;
  }

  dtNavMeshCreateParams p{};
  p.verts = pmesh->verts;
  p.vertCount = pmesh->nverts;
  p.polys = pmesh->polys;
  p.polyAreas = pmesh->areas;
  p.polyFlags = pmesh->flags;
  p.polyCount = pmesh->npolys;
  p.nvp = pmesh->nvp;
  p.detailMeshes = dmesh->meshes;
  p.detailVerts = dmesh->verts;
  p.detailVertsCount = dmesh->nverts;
  p.detailTris = dmesh->tris;
  p.detailTriCount = dmesh->ntris;
  // Detour takes these three in world units, unlike the cell counts in c.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentClimb;
  p.tileX = tx;
  p.tileY = ty;
  p.tileLayer = 0;
  // Recast has already taken the border off these bounds; c.bmin and c.bmax still include it.
  std::memcpy(p.bmin, pmesh->bmin, sizeof(p.bmin));
  std::memcpy(p.bmax, pmesh->bmax, sizeof(p.bmax));
  p.cs = c.cs;
  p.ch = c.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return false;
  out.assign(data, data + size);
  dtFree(data);
  return true;
}

std::optional<NavMeshData> NavMeshBuilder::Build(const MeshData& g, const NavBuildSettings& s) {
  if (g.indices.size() < 3) return std::nullopt;
  const Bounds world = g.bounds();
  const float tw = s.tileSize * s.cellSize;
  const int tilesX = std::max(1, static_cast<int>(std::ceil((world.max.x - world.min.x) / tw)));
  const int tilesY = std::max(1, static_cast<int>(std::ceil((world.max.z - world.min.z) / tw)));
  NavMeshData out;
  std::memcpy(out.params.orig, &world.min.x, sizeof(out.params.orig));
  out.params.tileWidth = out.params.tileHeight = tw;
  // A 32-bit polygon reference is shared by salt, tile and polygon bits; 22 go to the last two,
  // leaving 10 for the salt, the least Detour accepts. For example, 15 tiles round up to 16, which
  // takes 4 bits and leaves 18 for the polygons of each tile.
  const unsigned int tileBits = std::min(Log2(NextPow2(static_cast<unsigned>(tilesX * tilesY))), 14u);
  out.params.maxTiles = 1 << tileBits;
  out.params.maxPolys = 1 << (22 - tileBits);
  for (int y = 0; y < tilesY; ++y)
    for (int x = 0; x < tilesX; ++x) {
      std::vector<unsigned char> tile;
      // A false result, whether the tile is empty or a step failed, just leaves a gap; each tile's
      // data carries its own grid position.
      if (BuildTile(g, s, world, x, y, tile)) out.tiles.push_back(std::move(tile));
    }
  if (out.tiles.empty()) return std::nullopt;
  return out;
}

}  // namespace bh
