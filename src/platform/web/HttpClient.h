#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/web/HttpResult.h"

namespace bh {

// HTTP GET through libcurl, one worker thread per request. Results wait until
// Pump(), which the owner calls on the main thread; callbacks run there.
class HttpClient {
 public:
  using Callback = std::function<void(const HttpResult&)>;
  static constexpr std::size_t kMaxBody = 8u << 20;

  HttpClient();
  ~HttpClient();  // waits for running requests (each is bounded by its timeout)
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a request in `frame`; its callback runs in a Pump of a later frame.
  // Returns an id for Cancel.
  long long Get(const std::string& url, double timeoutSeconds, Callback cb, long long frame = 0);
  // The request still runs to its end, but its callback is never called.
  void Cancel(long long id);
  // Calls the callbacks of requests finished before `frame`.
  void Pump(long long frame);
  std::size_t pending() const;

  // The transfer itself, blocking; used by the workers.
  static HttpResult Fetch(const std::string& url, double timeoutSeconds);

 private:
  struct Request {
    Callback callback;
    long long frame = 0;
    bool done = false;
    bool cancelled = false;
    HttpResult result;
    std::thread worker;
  };
  mutable std::mutex mutex_;
  std::map<long long, std::unique_ptr<Request>> requests_;
  long long nextId_ = 1;
};

}  // namespace bh
