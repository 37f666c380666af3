/*
 * Runs each GET on its own worker thread and hands the result back through a queue. Get stores a
 * Request in requests_ and starts a worker; the worker runs Fetch without the lock, then stores
 * the result and sets done under mutex_. Pump takes finished requests out of the map under the
 * same lock and calls their callbacks on its caller's thread. Fetch reaches libcurl through a
 * table of function pointers that Curl fills on first use.
 */
#include "platform/web/HttpClient.h"

#include <cmath>
#include <system_error>

#include <curl/curl.h>
#include <dlfcn.h>

namespace bh {
namespace {

// libcurl and its two dozen libraries (TLS, Kerberos, LDAP...) are opened by
// the first request, not at process start, where linking them cost every
// start some 10 ms before main.
struct CurlLibrary {
  CURLcode (*globalInit)(long) = nullptr;
  CURL* (*easyInit)() = nullptr;
  CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easyPerform)(CURL*) = nullptr;
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
  const char* (*easyStrerror)(CURLcode) = nullptr;
  void (*easyCleanup)(CURL*) = nullptr;
  // Stays false unless every pointer was bound and the global init succeeded; the pointers may be
  // null until then.
  bool ready = false;
};

// Fn is deduced from the field, so the cast follows the signature declared there. The bool lets a
// chain of calls stop at the first missing symbol.
template <class Fn>
bool Bind(void* lib, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(dlsym(lib, name));
  return fn != nullptr;
}

// Opened once, by whichever worker asks first (this libcurl's global init is
// thread-safe); never closed, as libcurl asks.
const CurlLibrary& Curl() {
  // A failed load is kept as well: later requests get the same unready table and no new attempt is
  // made.
  static const CurlLibrary lib = [] {
    CurlLibrary c;
    void* h = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!h) return c;
    const bool bound = Bind(h, "curl_global_init", c.globalInit) && Bind(h, "curl_easy_init", c.easyInit) &&
                       Bind(h, "curl_easy_setopt", c.easySetopt) && Bind(h, "curl_easy_perform", c.easyPerform) &&
                       Bind(h, "curl_easy_getinfo", c.easyGetinfo) &&
                       Bind(h, "curl_easy_strerror", c.easyStrerror) && Bind(h, "curl_easy_cleanup", c.easyCleanup);
    // The short circuit matters: globalInit may be null when bound is false.
    c.ready = bound && c.globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return c;
  }();
  return lib;
}

struct Sink {
  std::string body;
  bool overflow = false;
};

// Called by curl for each piece of the body. The limit is 8388608 bytes: with 8388000 stored, a
// piece of 608 still fits, while one of 609 is dropped and ends the transfer.
size_t Collect(char* data, size_t size, size_t n, void* user) {
  auto* sink = static_cast<Sink*>(user);
  if (sink->body.size() + size * n > HttpClient::kMaxBody) {
    sink->overflow = true;
    return 0;  // makes curl stop with a write error
  }
  sink->body.append(data, size * n);
  return size * n;
}

}  // namespace

const char* HttpOutcomeName(HttpOutcome o) {
  switch (o) {
    case HttpOutcome::Success: return "success";
    case HttpOutcome::ConnectionError: return "connection error";
    case HttpOutcome::ProtocolError: return "protocol error";
    case HttpOutcome::DataProcessingError: return "data processing error";
  }
  return "?";
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
  // Joins without taking mutex_, because a worker needs it to store its result and would wait
  // forever. Callbacks still outstanding are not called.
  for (auto& [id, r] : requests_)
    if (r->worker.joinable()) r->worker.join();
}

HttpResult HttpClient::Fetch(const std::string& url, double timeoutSeconds) {
  HttpResult res;
  const CurlLibrary& lib = Curl();
  if (!lib.ready) {
    res.error = "libcurl cannot be loaded";
    return res;
  }
  // The deleter frees the handle on every return path and is not run for a null handle.
  std::unique_ptr<CURL, void (*)(CURL*)> curl(lib.easyInit(), lib.easyCleanup);
  if (!curl) {
    res.error = "cannot start a transfer";
    return res;
  }
  Sink sink;
  // At least 1 ms, because curl reads a timeout of 0 as no limit: 1.5 s gives 1500, 0.0004 s
  // rounds to 0 and becomes 1.
  long timeoutMs = std::max(1L, std::lround(timeoutSeconds * 1000));
  lib.easySetopt(curl.get(), CURLOPT_URL, url.c_str());
  lib.easySetopt(curl.get(), CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
  lib.easySetopt(curl.get(), CURLOPT_TIMEOUT_MS, timeoutMs);
  lib.easySetopt(curl.get(), CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  lib.easySetopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
  lib.easySetopt(curl.get(), CURLOPT_MAXREDIRS, 5L);
  lib.easySetopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  lib.easySetopt(curl.get(), CURLOPT_WRITEFUNCTION, Collect);
  lib.easySetopt(curl.get(), CURLOPT_WRITEDATA, &sink);
  CURLcode code = lib.easyPerform(curl.get());
  // curl writes a long through this pointer, so status must keep that type.
  lib.easyGetinfo(curl.get(), CURLINFO_RESPONSE_CODE, &res.status);
  res.body = std::move(sink.body);
  // Tested before the curl code, since the refused piece also makes the transfer fail and would be
  // reported as a connection error.
  if (sink.overflow) {
    res.outcome = HttpOutcome::DataProcessingError;
    res.error = "answer larger than " + std::to_string(kMaxBody) + " bytes";
  } else if (code != CURLE_OK) {
    res.outcome = HttpOutcome::ConnectionError;
    res.error = lib.easyStrerror(code);
  } else if (res.status >= 400) {
    // curl reports a 404 as a finished transfer: the status tells.
    res.outcome = HttpOutcome::ProtocolError;
    res.error = "HTTP " + std::to_string(res.status);
  } else {
    res.outcome = HttpOutcome::Success;
  }
  return res;
}

long long HttpClient::Get(const std::string& url, double timeoutSeconds, Callback cb, long long frame) {
  std::lock_guard lock(mutex_);
  long long id = nextId_++;
  auto req = std::make_unique<Request>();
  req->callback = std::move(cb);
  req->frame = frame;
  // The plain pointer stays valid for the worker: the map owns the Request on the heap, and both
  // Pump and the destructor join the worker before the Request goes.
  Request* r = req.get();
  requests_[id] = std::move(req);
  try {
    r->worker = std::thread([this, r, url, timeoutSeconds] {
      HttpResult res = Fetch(url, timeoutSeconds);
      // Get still holds the mutex while it assigns r->worker, so even a very fast worker cannot be
      // marked done before its thread handle is in place.
      std::lock_guard lock(mutex_);
      r->result = std::move(res);
      r->done = true;
    });
  } catch (const std::system_error& e) {
    // Out of threads: the request fails like any other, in a later frame.
    r->result.error = std::string("cannot start a worker: ") + e.what();
    // No second lock, as Get holds it here; the outcome is already ConnectionError by default.
    r->done = true;
  }
  return id;
}

void HttpClient::Cancel(long long id) {
  std::lock_guard lock(mutex_);
  auto it = requests_.find(id);
  // An unknown or already delivered id is ignored. A cancelled request stays in the map, and in
  // pending(), until a Pump collects it.
  if (it != requests_.end()) it->second->cancelled = true;
}

void HttpClient::Pump(long long frame) {
  std::vector<std::unique_ptr<Request>> finished;
  {
    std::lock_guard lock(mutex_);
    for (auto it = requests_.begin(); it != requests_.end();) {
      // Strictly earlier: a request made in frame 7 waits for Pump(8) even if it is done at once.
      if (it->second->done && it->second->frame < frame) {
        finished.push_back(std::move(it->second));
        it = requests_.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Callbacks may start new requests, so they run outside the lock.
  for (auto& r : finished) {
    // The worker has at most its last steps left once done is set. Destroying a thread that is
    // still joinable would end the program.
    if (r->worker.joinable()) r->worker.join();
    if (!r->cancelled && r->callback) r->callback(r->result);
  }
}

std::size_t HttpClient::pending() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

}  // namespace bh
