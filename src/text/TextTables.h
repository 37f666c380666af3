#pragma once
#include <string>
#include <vector>

// What the two text tables share: their size and fill, and the language
// they are built for.
class TextTables {
 public:
  static constexpr int kSize = 101;
  static constexpr const char* kEmpty = "empty";

  // kSize entries of "empty".
  static std::vector<std::string> Empty();
  // The override StaticS._Language when set (taken as it is), else the
  // device language with the three Chinese names folded into "Chinese".
  static std::string ResolveLanguage();
  // The device language by its system name ("English", "ChineseSimplified", ...).
  static std::string DeviceLanguage();
};
