#pragma once
#include <vector>

#include <DetourNavMesh.h>

namespace bh {

// A baked navigation mesh: Detour's parameters and one data blob per tile.
struct NavMeshData {
  dtNavMeshParams params{};
  std::vector<std::vector<unsigned char>> tiles;
};

}  // namespace bh
