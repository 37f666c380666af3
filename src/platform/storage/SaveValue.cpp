/*
 * Gives save types their names and save values a readable text form.
 */
#include "platform/storage/SaveValue.h"

#include <charconv>

namespace bh {

const char* SaveTypeName(SaveType t) {
  switch (t) {
    case SaveType::Int: return "int";
    case SaveType::Float: return "float";
    case SaveType::Text: return "text";
  }
  return "?";
}

std::string SaveValue::ToString() const {
  if (auto* i = Get<int32_t>()) return std::to_string(*i);
  if (auto* f = Get<float>()) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, *f);  // shortest text that reads back the same
    return std::string(buf, r.ptr);
  }
  // The variant has three alternatives, so with int32 and float ruled out this pointer is not
  // null.
  return *Get<std::string>();
}

}  // namespace bh
