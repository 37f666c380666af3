/*
 * Answers whether two polygons of a Detour mesh are joined by comparing stored labels instead of
 * searching. Build lays the polygons of all tiles out in one index space, merges linked ones with
 * a union-find and keeps each root as the group label. It also bounds the size of the search,
 * which decides whether the labels may stand in for it. The mesh is held by plain pointer and must
 * outlive the lookups.
 */
#include "platform/nav/NavIslands.h"

#include <bit>
#include <numeric>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace bh {

namespace {

constexpr uint32_t kNone = 0xffffffffu;

struct Poly {
  dtPolyRef ref;
  const dtMeshTile* tile;
  const dtPoly* poly;
};

// Halves the path while climbing: with up = {0, 0, 1, 2}, Root(3) repoints 3 to 1, goes on from 1
// and returns 0.
uint32_t Root(std::vector<uint32_t>& up, uint32_t i) {
  while (up[i] != i) i = up[i] = up[up[i]];
  return i;
}

bool LinksBack(const Poly& to, dtPolyRef from) {
  for (unsigned int l = to.poly->firstLink; l != DT_NULL_LINK; l = to.tile->links[l].next)
    if (to.tile->links[l].ref == from) return true;
  return false;
}

}  // namespace

void NavIslands::Clear() {
  mesh_ = nullptr;
  tileStart_.clear();
  group_.clear();
  exact_ = false;
}

// Reads only the tile and polygon numbers of the ref, so it must be valid for this mesh: a tile
// starting at 30 and polygon 5 give 35.
std::size_t NavIslands::Index(uint64_t ref) const {
  const dtPolyRef r = static_cast<dtPolyRef>(ref);
  return tileStart_[mesh_->decodePolyIdTile(r)] + mesh_->decodePolyIdPoly(r);
}

void NavIslands::Build(const dtNavMesh& mesh, const dtQueryFilter& filter, int maxPath, int maxNodes) {
  Clear();
  mesh_ = &mesh;
  std::vector<Poly> polys;
  tileStart_.resize(mesh.getMaxTiles());
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    // Empty slots get a start too, so tile numbers index the table directly.
    tileStart_[t] = polys.size();
    if (!tile->header) continue;
    const dtPolyRef base = mesh.getPolyRefBase(tile);
    for (int p = 0; p < tile->header->polyCount; ++p) polys.push_back({base | dtPolyRef(p), tile, &tile->polys[p]});
  }
  std::vector<uint32_t> up(polys.size());
  std::iota(up.begin(), up.end(), 0u);
  // The search's nodes are a polygon and the tile side it was entered across
  // (none inside a tile): at most one per such pair.
  std::vector<uint8_t> entries(polys.size(), 1);
  bool symmetric = true;
  // dtQueryFilter::passFilter, which Detour keeps inline in its own source.
  const unsigned short include = filter.getIncludeFlags(), exclude = filter.getExcludeFlags();
  auto passes = [&](const Poly& p) { return (p.poly->flags & include) != 0 && (p.poly->flags & exclude) == 0; };
  for (std::size_t i = 0; i < polys.size(); ++i) {
    const Poly& p = polys[i];
    if (!passes(p)) continue;
    for (unsigned int l = p.poly->firstLink; l != DT_NULL_LINK; l = p.tile->links[l].next) {
      const dtLink& link = p.tile->links[l];
      if (!link.ref) continue;
      const std::size_t j = Index(link.ref);
      if (!passes(polys[j])) continue;
      // One-way links merge groups as well; `symmetric` records that they exist.
      up[Root(up, uint32_t(i))] = Root(up, uint32_t(j));
      // Sides are halved to a bit: side 4 sets bit 2, and with the initial bit 0 the polygon
      // counts as two nodes.
      if (link.side != 0xff) entries[j] |= uint8_t(1u << (link.side >> 1));
      symmetric = symmetric && LinksBack(polys[j], p.ref);
    }
  }
  std::size_t nodes = 0;
  group_.assign(polys.size(), kNone);
  for (std::size_t i = 0; i < polys.size(); ++i) {
    if (!passes(polys[i])) continue;
    group_[i] = Root(up, uint32_t(i));
    nodes += std::popcount(entries[i]);
  }
  exact_ = symmetric && nodes <= std::size_t(maxPath) && nodes <= std::size_t(maxNodes);
}

bool NavIslands::Connected(uint64_t a, uint64_t b) const {
  if (!mesh_) return false;
  const uint32_t ga = group_[Index(a)];
  // Without the kNone test two filtered-out polygons would look connected.
  return ga != kNone && ga == group_[Index(b)];
}

}  // namespace bh
