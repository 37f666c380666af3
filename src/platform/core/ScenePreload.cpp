/*
 * Turns one scene name into a Resources cache holding the models and other assets the scene refers
 * to. Load drives it: PathsIn parses one text and Collect walks the JSON, filling a list of paths
 * and a list of prefab names. Prefabs are read the same way, and names found inside them join the
 * list being worked through.
 */
#include "platform/core/ScenePreload.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include <nlohmann/json.hpp>

namespace bh {

namespace {
constexpr int kMaxDepth = 64;
constexpr std::size_t kMaxPaths = 4096;
constexpr int kMaxPrefabs = 64;

void Collect(const nlohmann::json& j, int depth, std::vector<std::string>& paths, std::vector<std::string>& prefabs) {
  if (depth > kMaxDepth || paths.size() >= kMaxPaths) return;
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s.find('/') != std::string::npos && Resources::IsSafePath(s)) paths.push_back(s);
  } else if (j.is_object()) {
    for (const auto& [key, value] : j.items()) {
      // The recursion below visits the same value again, so a prefab name containing a slash also
      // lands in paths.
      if (key == "prefab" && value.is_string()) prefabs.push_back(value.get<std::string>());
      Collect(value, depth + 1, paths, prefabs);
    }
  } else if (j.is_array()) {
    for (const auto& v : j) Collect(v, depth + 1, paths, prefabs);
  }
}

std::string ReadFile(const std::filesystem::path& f) {
  std::ifstream in(f, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

std::vector<std::string> ScenePreload::PathsIn(const std::string& jsonText, std::vector<std::string>& prefabs) {
  std::vector<std::string> paths;
  const nlohmann::json j = nlohmann::json::parse(jsonText, nullptr, /*allow_exceptions=*/false);
  // Malformed text, or the empty text of an unreadable file, parses to a discarded value and
  // yields no paths.
  if (!j.is_discarded()) Collect(j, 0, paths, prefabs);
  return paths;
}

std::unique_ptr<Resources> ScenePreload::Load(const std::filesystem::path& root, const std::string& scene) {
  auto res = std::make_unique<Resources>(root);
  std::vector<std::string> prefabs, paths;
  if (auto f = res->Resolve(scene, "scenes/", ".scene.json")) paths = PathsIn(ReadFile(*f), prefabs);
  std::set<std::string> seen;
  // By index, because PathsIn appends to prefabs during the loop. The seen set ends cycles: A
  // naming B naming A stops at the second A.
  for (std::size_t i = 0; i < prefabs.size() && int(seen.size()) < kMaxPrefabs; ++i) {
    if (!seen.insert(prefabs[i]).second) continue;
    auto f = res->Resolve(prefabs[i], "", ".prefab.json");
    if (!f) continue;
    std::vector<std::string> more = PathsIn(ReadFile(*f), prefabs);
    paths.insert(paths.end(), more.begin(), more.end());
  }
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  res->Preload(paths);
  return res;
}

}  // namespace bh
