/*
 * Supplies the filler table and settles the language in order: the player's choice, the StaticS
 * override, then the device.
 */
#include "text/TextTables.h"

#include "platform/web/SystemLanguage.h"
#include "state/PlayerSettings.h"
#include "state/StaticS.h"
#include "text/TranslateTexTexts.h"

std::vector<std::string> TextTables::Empty() { return std::vector<std::string>(kSize, kEmpty); }

std::string TextTables::DeviceLanguage() { return bh::SystemLanguage::Detect(); }

std::string TextTables::ResolveLanguage() {
  const std::string& chosen = PlayerSettings::_Language;
  // English is accepted by name, without needing a table from Of. A choice that has none falls
  // through to the next source.
  if (chosen == "English" || TranslateTexTexts::Of(chosen)) return chosen;
  if (!StaticS::_Language.empty()) return StaticS::_Language;
  std::string device = DeviceLanguage();
  if (device == "Chinese" || device == "ChineseSimplified" || device == "ChineseTraditional") return "Chinese";
  return device;
}
