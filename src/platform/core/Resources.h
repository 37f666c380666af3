#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

namespace bh {

class Resources;

// Base of every loaded asset (templates, materials, sprites, sounds, models...).
class Resource {
 public:
  virtual ~Resource() = default;
  std::string path;  // the resource path it was loaded by
};

// A plain text file named with its extension ("data/table.txt").
class TextAsset : public Resource {
 public:
  std::string text;
};

class AsyncLoadBase {
 public:
  virtual ~AsyncLoadBase() = default;
  bool isDone = false;
  std::string path;
};

template <class T>
class AsyncLoad : public AsyncLoadBase {
 public:
  std::shared_ptr<T> asset;  // empty when the resource is missing
  // Called on the main thread when done (at once if already done).
  void OnDone(std::function<void(std::shared_ptr<T>)> cb) {
    if (isDone) cb(asset);
    else callbacks.push_back(std::move(cb));
  }
  std::vector<std::function<void(std::shared_ptr<T>)>> callbacks;
};

// Typed loading by resource path, with a cache. Paths are relative to the
// resources folder and checked before any file is touched.
class Resources {
 public:
  using LoaderFn = std::function<std::shared_ptr<Resource>(const std::filesystem::path& file,
                                                           const std::string& path, Resources&)>;
  struct LoaderInfo {
    std::string prefix;  // folder prepended to the path ("scenes/")
    std::string suffix;  // appended to the path (".prefab.json")
    LoaderFn load;
    bool anyThread = false;  // touches no GL, sound device or shared state: may run on a worker
  };

  explicit Resources(std::filesystem::path root);
  const std::filesystem::path& root() const { return root_; }

  // Registers how assets of type T are found and read. Services call this at start-up.
  template <class T>
  static void RegisterLoader(std::string prefix, std::string suffix, LoaderFn fn, bool anyThread = false) {
    Loaders()[std::type_index(typeid(T))] = LoaderInfo{std::move(prefix), std::move(suffix), std::move(fn), anyThread};
  }

  // True for a well-formed resource path: relative, no "..", no backslash or NUL.
  static bool IsSafePath(const std::string& path);
  // The file a resource path names, when it is safe and stays inside the root.
  std::optional<std::filesystem::path> Resolve(const std::string& path, const std::string& prefix = "",
                                               const std::string& suffix = "") const;
  bool Exists(const std::string& path, const std::string& prefix = "", const std::string& suffix = "") const;

  template <class T>
  std::shared_ptr<T> Load(const std::string& path) {
    return std::dynamic_pointer_cast<T>(LoadAny(std::type_index(typeid(T)), path));
  }
  // Completes on a later frame (Pump), never inside this call.
  template <class T>
  std::shared_ptr<AsyncLoad<T>> LoadAsync(const std::string& path) {
    auto req = std::make_shared<AsyncLoad<T>>();
    req->path = path;
    pending_.push_back([this, req, path] {
      req->asset = Load<T>(path);
      req->isDone = true;
      auto cbs = std::move(req->callbacks);
      for (auto& cb : cbs) cb(req->asset);
    });
    return req;
  }
  // Names (without the type's suffix) of the assets of type T directly in
  // `folder`, sorted by name.
  template <class T>
  std::vector<std::string> List(const std::string& folder) const {
    return ListAny(std::type_index(typeid(T)), folder);
  }
  std::vector<std::string> ListFiles(const std::string& folder, const std::string& suffix) const;

  // Frame start: the async loads requested so far become due this frame.
  void BeginFrame();
  // Completes the due async loads (frame step 6). Loads requested during a
  // frame complete on the next one.
  void Pump();
  // Loads into the cache each asset that one of `paths` names, of the types
  // whose loaders may run on any thread; other paths are skipped without a word.
  // For a worker with its own Resources while the main thread opens the window.
  void Preload(const std::vector<std::string>& paths);
  // Takes over what another cache loaded; what this one holds already stays.
  void Adopt(Resources& other);
  void ClearCache() { cache_.clear(); }
  std::size_t cachedCount() const { return cache_.size(); }
  // Logs a missing resource once per path.
  void ReportMissing(const std::string& path, const std::string& why);

 private:
  static std::map<std::type_index, LoaderInfo>& Loaders();
  std::shared_ptr<Resource> LoadAny(std::type_index type, const std::string& path);
  std::vector<std::string> ListAny(std::type_index type, const std::string& folder) const;

  std::filesystem::path root_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Resource>> cache_;
  std::set<std::string> reported_;
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> due_;
};

}  // namespace bh
