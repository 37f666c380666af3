#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/core/MeshData.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavMeshData.h"

namespace bh {

// Baked meshes on disk, one file per scene, keyed by a hash of the input
// geometry and the build settings: a changed scene gets a fresh bake.
class NavMeshCache {
 public:
  static uint64_t Hash(const MeshData& geometry, const NavBuildSettings& settings);
  // Empty when there is no file, it is damaged or it was baked from other input.
  static std::optional<NavMeshData> Load(const std::filesystem::path& file, uint64_t hash);
  // Written to a temporary file and renamed; false (logged) on failure.
  static bool Save(const std::filesystem::path& file, uint64_t hash, const NavMeshData& data);
};

}  // namespace bh
