#pragma once
#include <string>

// Labels of the settings added beside the written ones (music, effects,
// inverted look, field of view), in the eleven languages of the text tables.
class SettingsTexts {
 public:
  enum Id { kMusic, kEffects, kInvertLook, kFieldOfView, kCount };
  // In the resolved language; English for any other.
  static const char* Text(int id);
  static const char* Text(int id, const std::string& language);
};
