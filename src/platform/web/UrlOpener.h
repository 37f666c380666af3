#pragma once
#include <functional>
#include <string>

namespace bh {

// Opens web addresses in the system browser (SDL_OpenURL, no shell). Only
// http and https addresses are passed on; anything else is refused and logged.
class UrlOpener {
 public:
  using Backend = std::function<bool(const std::string& url)>;

  static bool Open(const std::string& url);
  static bool IsWebAddress(const std::string& url);
  // Tests put a recorder here instead of a real browser; empty restores SDL.
  static void SetBackend(Backend backend);
};

}  // namespace bh
