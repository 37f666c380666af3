#pragma once
// Which polygons of a navigation mesh reach which, worked out once per mesh:
// whether a path between two polygons is complete then needs no search.
#include <cstdint>
#include <vector>

class dtNavMesh;
class dtQueryFilter;

namespace bh {

class NavIslands {
 public:
  // Labels the polygons that pass `filter` by the groups their links join.
  // The answer stands for Detour's path search only when every link has its
  // way back and the search can never run out of its `maxNodes` nodes nor make
  // a path longer than `maxPath` polygons: then it reaches the end polygon
  // exactly when both lie in one group.
  void Build(const dtNavMesh& mesh, const dtQueryFilter& filter, int maxPath, int maxNodes);
  void Clear();

  // Whether Connected answers for the search (see Build).
  bool exact() const { return exact_; }
  // Both polygons valid refs of the mesh; true when they lie in one group.
  bool Connected(uint64_t a, uint64_t b) const;

 private:
  std::size_t Index(uint64_t ref) const;

  const dtNavMesh* mesh_ = nullptr;
  std::vector<std::size_t> tileStart_;  // first polygon index of each tile slot
  std::vector<uint32_t> group_;         // per polygon; kNone when it fails the filter
  bool exact_ = false;
};

}  // namespace bh
