#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Resources.h"

namespace bh {

// The first scene's models and textures, read and decoded on a worker while
// the main thread opens the window; the engine's cache then adopts them.
class ScenePreload {
 public:
  // Loads what the scene (and the prefabs it names) refer to into a cache of
  // its own. A missing or unreadable scene gives an empty cache: the real load
  // reports it.
  static std::unique_ptr<Resources> Load(const std::filesystem::path& root, const std::string& scene);
  // The strings in a scene or prefab text that could be resource paths, with
  // the prefabs among them; bounded in depth and number.
  static std::vector<std::string> PathsIn(const std::string& jsonText, std::vector<std::string>& prefabs);
};

}  // namespace bh
