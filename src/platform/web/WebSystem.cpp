/*
 * Ties the HTTP client to the engine's frame counter: Get stamps a request with the current frame
 * and OnInput pumps with it, so a callback waits for a later frame.
 */
#include "platform/web/WebSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bh {

BH_SYSTEM(WebSystem, Web);


long long WebSystem::Get(const std::string& url, HttpClient::Callback cb) {
  double timeout = engine_.settings().GetNumber("http_timeout_seconds", 10);
  // The lambda owns copies of the address and callback, because it runs after Get has returned.
  return client_.Get(
      url, timeout,
      [url, cb = std::move(cb)](const HttpResult& r) {
        if (!r.ok()) Log::Info("GET " + url + ": " + HttpOutcomeName(r.outcome) + " (" + r.error + ")");
        if (cb) cb(r);
      },
      engine_.time().frameCount);
}

void WebSystem::OnInput() { client_.Pump(engine_.time().frameCount); }

bool OpenUrl(Engine& engine, const std::string& url) {
  auto* web = engine.GetSystem<WebSystem>();
  return web && web->urls().Open(url);
}

}  // namespace bh
