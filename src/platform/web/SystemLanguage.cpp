/*
 * Turns the device's preferred locale, or an override, into a language name. Of passes the
 * engine's option to Resolve, which falls back to Detect when it is empty; Detect asks SDL and
 * gives the first locale to FromLocale. Codes that find no name become "Unknown".
 */
#include "platform/web/SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <map>

#include <SDL.h>

#include "platform/core/AsciiCase.h"
#include "platform/core/Engine.h"

namespace bh {
namespace {

// Keys must be lower case, because FromLocale lowers the code before the lookup. Old and new codes
// share a name, such as "iw" and "he".
const std::map<std::string, std::string>& Names() {
  static const std::map<std::string, std::string> names = {
      {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
      {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"zh", "Chinese"},    {"cs", "Czech"},
      {"da", "Danish"},     {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},
      {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
      {"el", "Greek"},      {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hu", "Hungarian"},
      {"is", "Icelandic"},  {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},
      {"ja", "Japanese"},   {"ko", "Korean"},     {"lv", "Latvian"},    {"lt", "Lithuanian"},
      {"no", "Norwegian"},  {"nb", "Norwegian"},  {"nn", "Norwegian"},  {"pl", "Polish"},
      {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},    {"sr", "SerboCroatian"},
      {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sh", "SerboCroatian"},
      {"sk", "Slovak"},     {"sl", "Slovenian"},  {"es", "Spanish"},    {"sv", "Swedish"},
      {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
      {"hi", "Hindi"},
  };
  return names;
}

// "TW" gives ChineseTraditional; an empty or other country gives plain "Chinese".
std::string ChineseFor(const std::string& country) {
  std::string c = ToLower(country);
  if (c == "cn" || c == "sg") return "ChineseSimplified";
  if (c == "tw" || c == "hk" || c == "mo") return "ChineseTraditional";
  return "Chinese";
}

}  // namespace

std::string SystemLanguage::FromLocale(const std::string& language, const std::string& country) {
  std::string lang = ToLower(language);
  // Chinese is the one language where the country counts: ("pt", "BR") gives just "Portuguese".
  if (lang == "zh") return ChineseFor(country);
  auto it = Names().find(lang);
  return it == Names().end() ? "Unknown" : it->second;
}

std::string SystemLanguage::Detect() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return "Unknown";
  std::string name = "Unknown";
  // SDL ends the list with an entry whose language is null, so this test also covers an empty
  // list. The country may be null, which a std::string cannot be built from.
  if (locales[0].language) name = FromLocale(locales[0].language, locales[0].country ? locales[0].country : "");
  SDL_free(locales);
  return name;
}

// The override is returned as it stands, without a lookup: "en" stays "en" and does not become
// "English".
std::string SystemLanguage::Resolve(const std::string& override) { return override.empty() ? Detect() : override; }

std::string SystemLanguage::Of(const Engine& engine) { return Resolve(engine.options().language); }

}  // namespace bh
