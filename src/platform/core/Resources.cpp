/*
 * Turns a resource path into a shared object: the path is checked and resolved under the root, the
 * loader registered for the type reads the file, and the result is cached. A failed load is logged
 * and comes back as null. A cache filled separately through Preload can be merged into another
 * with Adopt. Deferred callbacks move in two steps: BeginFrame makes the pending ones due, and
 * Pump runs them.
 */
#include "platform/core/Resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace bh {

namespace fs = std::filesystem;

namespace {
// Registered once at start-up like every other loader: a cache made on a
// worker must not write the shared table.
const bool kTextLoader = [] {
  Resources::RegisterLoader<TextAsset>("", "", [](const fs::path& file, const std::string&, Resources&) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::shared_ptr<Resource>();
    auto t = std::make_shared<TextAsset>();
    std::ostringstream ss;
    ss << in.rdbuf();
    t->text = ss.str();
    return std::shared_ptr<Resource>(t);
  });
  return true;
}();
}  // namespace

// Canonical, because Resolve compares canonical paths with it; a root reached through a symbolic
// link would otherwise make its own files look outside.
Resources::Resources(fs::path root) : root_(fs::weakly_canonical(fs::absolute(root))) {}

// A function-local static is built on first use, so loaders can register during static
// initialization in any order.
std::map<std::type_index, Resources::LoaderInfo>& Resources::Loaders() {
  static std::map<std::type_index, LoaderInfo> loaders;
  return loaders;
}

bool Resources::IsSafePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.front() == '~') return false;
  if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
  if (path.size() > 1 && path[1] == ':') return false;  // "C:..."
  std::stringstream ss(path);
  std::string part;
  // Whole parts are compared: "a..b/c" passes, while "a/../b" is refused even though it would stay
  // inside the root.
  while (std::getline(ss, part, '/'))
    if (part == "..") return false;
  return true;
}

std::optional<fs::path> Resources::Resolve(const std::string& path, const std::string& prefix,
                                           const std::string& suffix) const {
  if (!IsSafePath(path)) return std::nullopt;
  // A name the file system refuses (too long, say) is missing, not a crash.
  std::error_code ec;
  // The tail of the path need not exist, so a result here does not mean there is a file; callers
  // check that themselves.
  fs::path full = fs::weakly_canonical(root_ / (prefix + path + suffix), ec);
  if (ec) return std::nullopt;
  // Symbolic links may still lead out; the canonical path must stay under the root.
  auto rel = full.lexically_relative(root_);
  // With root /data, /data/ui/a.txt gives ui/a.txt and passes; /etc/x gives ../etc/x and is
  // refused.
  if (rel.empty() || *rel.begin() == "..") return std::nullopt;
  return full;
}

bool Resources::Exists(const std::string& path, const std::string& prefix, const std::string& suffix) const {
  auto f = Resolve(path, prefix, suffix);
  std::error_code ec;
  return f && fs::is_regular_file(*f, ec);
}

void Resources::ReportMissing(const std::string& path, const std::string& why) {
  // Keyed by path alone: a later failure of the same path is silent, even for another type or
  // reason.
  if (reported_.insert(path).second) Log::Error("Missing resource \"" + path + "\": " + why);
}

std::shared_ptr<Resource> Resources::LoadAny(std::type_index type, const std::string& path) {
  auto key = std::make_pair(type, path);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  auto li = Loaders().find(type);
  if (li == Loaders().end()) {
    ReportMissing(path, "no loader for this kind of resource");
    return nullptr;
  }
  auto file = Resolve(path, li->second.prefix, li->second.suffix);
  if (!file) {
    ReportMissing(path, "not a valid resource path");
    return nullptr;
  }
  std::error_code ec;
  if (!fs::is_regular_file(*file, ec)) {
    ReportMissing(path, "no such file");
    return nullptr;
  }
  std::shared_ptr<Resource> r;
  try {
    r = li->second.load(*file, path, *this);
  } catch (const std::exception& e) {
    ReportMissing(path, e.what());
    return nullptr;
  }
  if (!r) {
    ReportMissing(path, "could not be read");
    return nullptr;
  }
  r->path = path;
  // Only successes are cached, so a failed path is tried again on the next call.
  cache_[key] = r;
  return r;
}

void Resources::Preload(const std::vector<std::string>& paths) {
  for (const std::string& path : paths)
    for (const auto& [type, loader] : Loaders())
      if (loader.anyThread && Exists(path, loader.prefix, loader.suffix)) LoadAny(type, path);
}

void Resources::Adopt(Resources& other) {
  // emplace keeps an entry already present, so objects handed out earlier stay the shared ones.
  for (auto& [key, asset] : other.cache_) cache_.emplace(key, asset);
  reported_.insert(other.reported_.begin(), other.reported_.end());
}

std::vector<std::string> Resources::ListFiles(const std::string& folder, const std::string& suffix) const {
  std::vector<std::string> out;
  // Resolve refuses an empty path, so the root itself needs its own case.
  auto dir = folder.empty() ? std::optional<fs::path>(root_) : Resolve(folder);
  std::error_code ec;
  if (!dir || !fs::is_directory(*dir, ec)) return out;
  for (auto& e : fs::directory_iterator(*dir, ec)) {
    if (!e.is_regular_file()) continue;
    std::string n = e.path().filename().string();
    // A name that is nothing but the suffix is skipped too. With suffix ".prefab.json",
    // "Door.prefab.json" is listed as "Door".
    if (n.size() <= suffix.size() || n.compare(n.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    out.push_back(n.substr(0, n.size() - suffix.size()));
  }
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> Resources::ListAny(std::type_index type, const std::string& folder) const {
  auto li = Loaders().find(type);
  if (li == Loaders().end()) return {};
  return ListFiles(li->second.prefix + folder, li->second.suffix);
}

void Resources::BeginFrame() {
  for (auto& w : pending_) due_.push_back(std::move(w));
  pending_.clear();
}

void Resources::Pump() {
  // Taken out first, so a callback that reaches this object cannot change the list being walked.
  auto work = std::move(due_);
  due_.clear();
  for (auto& w : work) {
    // A completion callback is game code: its failure must not stop the frame.
    Log::Guarded("an async load callback", w);
  }
}

}  // namespace bh
