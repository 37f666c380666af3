#pragma once
#include <string>

namespace bh {

class Engine;

// The device language as a language name ("English", "Russian",
// "ChineseSimplified", ... "Unknown"), from the user's preferred locales.
class SystemLanguage {
 public:
  // --language when given, otherwise the device's language.
  static std::string Of(const Engine& engine);
  static std::string Resolve(const std::string& override);
  // The first preferred locale; "Unknown" when there is none (LANG unset, C, C.UTF-8).
  static std::string Detect();
  // ISO 639 language and ISO 3166 country ("zh", "TW") to a language name.
  static std::string FromLocale(const std::string& language, const std::string& country = "");
};

}  // namespace bh
