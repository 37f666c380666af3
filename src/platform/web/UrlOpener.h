#pragma once
#include <functional>
#include <string>

namespace bh {

// Opens web addresses in the system browser (SDL_OpenURL, no shell). Only
// http and https addresses are passed on; anything else is refused and logged.
// One belongs to each engine's web system, so a test's stand-in browser
// belongs to that engine alone.
class UrlOpener {
 public:
  using Backend = std::function<bool(const std::string& url)>;

  bool Open(const std::string& url) const;
  static bool IsWebAddress(const std::string& url);
  // Tests put a recorder here instead of a real browser; empty restores SDL.
  void SetBackend(Backend backend) { backend_ = std::move(backend); }

 private:
  Backend backend_;
};

}  // namespace bh
