#pragma once
#include <cctype>
#include <string>

namespace bh {

// Lower case for names compared without regard to case (keys, fonts, colours,
// anchors, language codes), all ASCII.
inline std::string ToLower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace bh
