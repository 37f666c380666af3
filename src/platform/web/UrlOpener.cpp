/*
 * Checks that an address is plain http or https, then hands it to the test backend if one is set,
 * or else to SDL. Open returns false for a refused address and for a failed launch, and logs both.
 */
#include "platform/web/UrlOpener.h"

#include <algorithm>
#include <cctype>

#include <SDL.h>

#include "platform/core/Log.h"

namespace bh {
namespace {

// Only s is lowered, so prefix must already be lower case.
bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
  return s.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), s.begin(),
                    [](char p, char c) { return std::tolower(static_cast<unsigned char>(c)) == p; });
}

}  // namespace

bool UrlOpener::IsWebAddress(const std::string& url) {
  std::size_t schemeLen = StartsWithNoCase(url, "https://") ? 8 : StartsWithNoCase(url, "http://") ? 7 : 0;
  if (schemeLen == 0 || url.size() == schemeLen) return false;
  // No spaces or control characters: a browser would read them differently.
  return std::none_of(url.begin(), url.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

bool UrlOpener::Open(const std::string& url) const {
  if (!IsWebAddress(url)) {
    // The log escapes control characters itself.
    Log::Error("Not opening \"" + url + "\": only http and https addresses are opened");
    return false;
  }
  // The backend sees only addresses that passed the check, and its answer is returned unchanged.
  if (backend_) return backend_(url);
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Error("Cannot open " + url + ": " + SDL_GetError());
    return false;
  }
  Log::Info("Opened " + url);
  return true;
}

}  // namespace bh
