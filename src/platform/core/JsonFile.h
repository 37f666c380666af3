#pragma once
#include <filesystem>

#include <nlohmann/json.hpp>

namespace bh {

// Reads a content file as JSON with its nesting bounded, so a hostile file
// cannot exhaust the stack of anything that walks the tree afterwards.
class JsonFile {
 public:
  static constexpr int kMaxDepth = 256;
  // Throws std::runtime_error naming the file and the reason.
  static nlohmann::json Read(const std::filesystem::path& file, int maxDepth = kMaxDepth);
  static nlohmann::json Parse(const std::string& text, int maxDepth = kMaxDepth);
};

}  // namespace bh
