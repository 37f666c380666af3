#pragma once
#include <string>

namespace bh {

// How an HTTP request ended.
enum class HttpOutcome {
  Success,              // a 2xx/3xx answer
  ConnectionError,      // refused, unreachable, timed out, bad address
  ProtocolError,        // the server answered with an error status (4xx/5xx)
  DataProcessingError,  // the answer could not be taken in (too large)
};

const char* HttpOutcomeName(HttpOutcome o);

struct HttpResult {
  HttpOutcome outcome = HttpOutcome::ConnectionError;
  long status = 0;    // HTTP status code; 0 when no answer came
  std::string body;
  std::string error;  // why it failed, for the log
  bool ok() const { return outcome == HttpOutcome::Success; }
};

}  // namespace bh
