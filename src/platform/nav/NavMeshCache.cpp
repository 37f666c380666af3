/*
 * Keeps baked meshes in binary files so that they can be reused for the same input. Hash
 * fingerprints the geometry and settings; Save writes that value into the header, and Load returns
 * a mesh only when it, the format version and the closing checksum match. Load must read the
 * fields in the order Save writes them: magic, version, hash, params, tile count, each tile's size
 * and bytes, checksum.
 */
#include "platform/nav/NavMeshCache.h"

#include <cstring>
#include <fstream>

#include "platform/core/Log.h"

namespace bh {
namespace {

constexpr uint32_t kMagic = 0x4d4e4842;  // "BHNM"
// Goes into both the header and the hash; raise it when the layout or the baking changes, or old
// files would still load.
constexpr uint32_t kVersion = 2;

struct Hasher {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  void Add(const void* p, std::size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
};

// Values are written as raw memory, so T must be trivially copyable and the files suit only
// machines with the same layout and byte order.
template <class T> void Put(std::ofstream& f, const T& v) { f.write(reinterpret_cast<const char*>(&v), sizeof(T)); }
template <class T> bool Get(std::ifstream& f, T& v) {
  return static_cast<bool>(f.read(reinterpret_cast<char*>(&v), sizeof(T)));
}

// Detour trusts tile bytes blindly, so a damaged tile must never reach it.
uint64_t Checksum(const NavMeshData& d) {
  Hasher h;
  h.Add(&d.params, sizeof(d.params));
  for (const auto& t : d.tiles) h.Add(t.data(), t.size());
  return h.h;
}

}  // namespace

// Vertex and index order count, so the same shape with its vertices reordered hashes differently.
uint64_t NavMeshCache::Hash(const MeshData& g, const NavBuildSettings& s) {
  Hasher h;
  h.Add(&kVersion, sizeof(kVersion));
  h.Add(g.positions.data(), g.positions.size() * sizeof(vec3));
  h.Add(g.indices.data(), g.indices.size() * sizeof(uint32_t));
  const std::string key = s.Key();
  h.Add(key.data(), key.size());
  return h.h;
}

std::optional<NavMeshData> NavMeshCache::Load(const std::filesystem::path& file, uint64_t hash) {
  std::ifstream f(file, std::ios::binary);
  if (!f) return std::nullopt;
  uint32_t magic = 0, version = 0, count = 0;
  uint64_t stored = 0;
  NavMeshData d;
  if (!Get(f, magic) || !Get(f, version) || !Get(f, stored) || magic != kMagic || version != kVersion ||
      stored != hash || !Get(f, d.params) || !Get(f, count) || count > 1u << 16)
    return std::nullopt;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t size = 0;
    // The 64 MiB limit is checked before allocating, so a damaged size cannot demand gigabytes.
    if (!Get(f, size) || size > 64u << 20) return std::nullopt;
    std::vector<unsigned char> tile(size);
    if (!f.read(reinterpret_cast<char*>(tile.data()), size)) return std::nullopt;
    d.tiles.push_back(std::move(tile));
  }
  uint64_t sum = 0;
  // Bytes left over after the checksum also reject the file.
  if (!Get(f, sum) || sum != Checksum(d) || f.peek() != std::ifstream::traits_type::eof()) return std::nullopt;
  return d;
}

bool NavMeshCache::Save(const std::filesystem::path& file, uint64_t hash, const NavMeshData& d) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  const auto tmp = std::filesystem::path(file).concat(".tmp");
  {
    // The inner block closes the stream before the rename, and an early return leaves an earlier
    // cache file as it was.
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) {
      Log::Error("Navigation cache " + file.string() + " cannot be written");
      return false;
    }
    Put(f, kMagic);
    Put(f, kVersion);
    Put(f, hash);
    Put(f, d.params);
    Put(f, static_cast<uint32_t>(d.tiles.size()));
    for (const auto& t : d.tiles) {
      Put(f, static_cast<uint32_t>(t.size()));
      f.write(reinterpret_cast<const char*>(t.data()), static_cast<std::streamsize>(t.size()));
    }
    Put(f, Checksum(d));
    if (!f) {
      Log::Error("Navigation cache " + file.string() + " cannot be written");
      return false;
    }
  }
  std::filesystem::rename(tmp, file, ec);
  if (ec) Log::Error("Navigation cache " + file.string() + ": " + ec.message());
  return !ec;
}

}  // namespace bh
