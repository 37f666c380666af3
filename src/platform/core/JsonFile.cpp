/*
 * Turns a file or a string into a JSON tree and reports each kind of failure as
 * std::runtime_error; both entry points share one parse helper that checks nesting as it goes.
 */
#include "platform/core/JsonFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace bh {
namespace {

struct TooDeep : std::runtime_error {
  using std::runtime_error::runtime_error;
};

template <class Input>
nlohmann::json ParseBounded(Input&& in, int maxDepth) {
  // Runs during the parse, so the throw stops the work before the whole tree is built; returning
  // true keeps the value.
  auto bound = [maxDepth](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (depth > maxDepth) throw TooDeep("nested deeper than " + std::to_string(maxDepth) + " levels");
    return true;
  };
  try {
    return nlohmann::json::parse(std::forward<Input>(in), bound);
  } catch (const TooDeep&) {
    throw;
  } catch (const nlohmann::json::exception& e) {
    // The library's exceptions do not derive from std::runtime_error, so they are rewrapped here.
    throw std::runtime_error(std::string("malformed JSON: ") + e.what());
  }
}

}  // namespace

nlohmann::json JsonFile::Read(const std::filesystem::path& file, int maxDepth) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot open " + file.string());
  return ParseBounded(in, maxDepth);
}

nlohmann::json JsonFile::Parse(const std::string& text, int maxDepth) { return ParseBounded(text, maxDepth); }

}  // namespace bh
