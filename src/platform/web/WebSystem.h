#pragma once
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/web/HttpClient.h"
#include "platform/web/UrlOpener.h"

namespace bh {

class Engine;

// Web requests of the running game: results reach their callbacks on the main
// thread at the start of a later frame (also while the world is held).
class WebSystem : public EngineSystem {
 public:
  explicit WebSystem(Engine& engine) : engine_(engine) {}
  const char* systemName() const override { return "WebSystem"; }

  // GET with the "http_timeout_seconds" setting. Returns an id for Cancel.
  long long Get(const std::string& url, HttpClient::Callback cb);
  void Cancel(long long id) { client_.Cancel(id); }
  std::size_t pending() const { return client_.pending(); }
  // The system browser (http and https only).
  UrlOpener& urls() { return urls_; }

  void OnInput() override;

 private:
  Engine& engine_;
  HttpClient client_;
  UrlOpener urls_;
};

// Opens url in the browser through engine's web system (false without one).
bool OpenUrl(Engine& engine, const std::string& url);

}  // namespace bh
