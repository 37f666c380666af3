#pragma once
#include <string>
#include <vector>

// Labels added beside the written tables (the settings' music, effects,
// inverted look, field of view and language, the result screens' "Play
// again"), in the eleven languages of the text tables.
class SettingsTexts {
 public:
  enum Id { kMusic, kEffects, kInvertLook, kFieldOfView, kLanguage, kDeviceLanguage, kPlayAgain, kCount };
  // In the resolved language; English for any other.
  static const char* Text(int id);
  static const char* Text(int id, const std::string& language);
  // The languages a player can choose, by the names the tables use, in the
  // order the settings button steps through them ("" first: the device's).
  static const std::vector<std::string>& Choices();
  // A language's name in that language.
  static const char* OwnName(const std::string& language);
};
