/*
 * Reads the two alignment enums from JSON, as an integer or as a name in any letter case. Both
 * codecs hand their name list to one template, and a failed read throws before the output is
 * assigned.
 */
#include "platform/ui/TextAnchor.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/core/AsciiCase.h"

namespace bh {
namespace {

template <class E, std::size_t N>
E ReadNamed(const nlohmann::json& j, const char* const (&names)[N]) {
  if (j.is_number_integer()) {
    int v = ReadInteger<int>(j);
    if (v < 0 || v >= int(N)) throw FieldError("value out of range");
    return static_cast<E>(v);
  }
  if (!j.is_string()) throw FieldError("expected a name");
  std::string s = ToLower(j.get<std::string>());
  // The position in the list is the enum value, so each list must keep its enum's order:
  // "middlecenter" matches at index 4, which is TextAnchor::MiddleCenter.
  for (std::size_t i = 0; i < N; ++i)
    if (s == ToLower(names[i])) return static_cast<E>(i);
  throw FieldError("unknown value \"" + j.get<std::string>() + "\"");
}

}  // namespace

void FieldCodec<TextAnchor>::Read(const nlohmann::json& j, TextAnchor& out, LoadContext&) {
  static const char* const kNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight", "MiddleLeft", "MiddleCenter",
                                       "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
  out = ReadNamed<TextAnchor>(j, kNames);
}

void FieldCodec<TextAlign>::Read(const nlohmann::json& j, TextAlign& out, LoadContext&) {
  static const char* const kNames[] = {"left", "center", "right"};
  out = ReadNamed<TextAlign>(j, kNames);
}

}  // namespace bh
