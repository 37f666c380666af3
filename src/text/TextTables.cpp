#include "text/TextTables.h"

#include "platform/web/SystemLanguage.h"
#include "state/StaticS.h"

std::vector<std::string> TextTables::Empty() { return std::vector<std::string>(kSize, kEmpty); }

std::string TextTables::DeviceLanguage() { return bh::SystemLanguage::Detect(); }

std::string TextTables::ResolveLanguage() {
  if (!StaticS::_Language.empty()) return StaticS::_Language;
  std::string device = DeviceLanguage();
  if (device == "Chinese" || device == "ChineseSimplified" || device == "ChineseTraditional") return "Chinese";
  return device;
}
