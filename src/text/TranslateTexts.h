#pragma once
#include <array>
#include <string>

// The conversation lines of the second table (ids 3 and on) in every language
// of the main table: the trader, the guide, the cube keeper and the hunt's
// talker. The ids are the ones the scenes' dialogs and talkers name.
class TranslateTexts {
 public:
  static constexpr int kFirstId = 3;
  static constexpr int kCount = 10;
  using Texts = std::array<const char*, kCount>;

  // The lines for a language name; English for any language without its own.
  static const Texts& Of(const std::string& language);
};
