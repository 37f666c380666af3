#pragma once
#include <array>
#include <string>

// The texts of the main table's ids 0-37, per language.
class TranslateTexTexts {
 public:
  static constexpr int kCount = 38;
  using Texts = std::array<const char*, kCount>;

  static const Texts& English();
  // Null for a language without its own texts (English among them).
  static const Texts* Of(const std::string& language);
};
