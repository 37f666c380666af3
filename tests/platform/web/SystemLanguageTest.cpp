/*
 * Checks how a locale becomes a language name and which source decides it. FromLocale is tested as
 * a plain mapping, Detect through environment variables, and Resolve with an override that beats
 * the environment. The variables belong to the whole process, so tests that set them hold a
 * LocaleEnv to keep the machine's own locale out. The last test reads product details from
 * Settings.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "platform/core/Settings.h"
#include "platform/web/AppInfo.h"
#include "platform/web/SystemLanguage.h"

namespace bh {
namespace {

// Letter case does not matter in either part (EN, tw). For Chinese the country picks the script:
// CN is simplified, TW and HK are traditional, and no country gives plain Chinese. Unlisted or
// empty codes give Unknown.
TEST(SystemLanguage, LocalesMapToLanguageNames) {
  struct Case {
    const char* language;
    const char* country;
    const char* name;
  };
  const Case cases[] = {
      {"en", "US", "English"},      {"de", "", "German"},      {"ru", "RU", "Russian"},
      {"fr", "CA", "French"},       {"es", "MX", "Spanish"},   {"pt", "BR", "Portuguese"},
      {"tr", "", "Turkish"},        {"ja", "JP", "Japanese"},  {"ko", "KR", "Korean"},
      {"ar", "EG", "Arabic"},       {"zh", "", "Chinese"},     {"zh", "CN", "ChineseSimplified"},
      {"zh", "tw", "ChineseTraditional"}, {"zh", "HK", "ChineseTraditional"}, {"it", "IT", "Italian"},
      {"nb", "NO", "Norwegian"},    {"EN", "", "English"},     {"xx", "", "Unknown"},
      {"", "", "Unknown"},
  };
  for (const auto& c : cases) EXPECT_EQ(SystemLanguage::FromLocale(c.language, c.country), c.name) << c.language;
}

// Sets the locale variables for one case and puts them back afterwards.
class LocaleEnv {
 public:
  LocaleEnv() {
    // Values are copied before anything is unset, because the pointers from getenv may not outlive
    // a change to the environment.
    for (const char* v : kVars)
      if (const char* s = std::getenv(v)) saved_.emplace_back(v, s);
    for (const char* v : kVars) ::unsetenv(v);
  }
  ~LocaleEnv() {
    // Cleared first, so a variable that only the test had set does not stay behind.
    for (const char* v : kVars) ::unsetenv(v);
    for (auto& [k, v] : saved_) ::setenv(k.c_str(), v.c_str(), 1);
  }

 private:
  static constexpr const char* kVars[] = {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"};
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST(SystemLanguage, DetectReadsThePreferredLocale) {
  struct Case {
    const char* var;
    const char* value;
    const char* name;
  };
  // LANGUAGE holds a list in order of preference, so tr:fr gives Turkish.
  const Case cases[] = {
      {"LANG", "fr_FR.UTF-8", "French"}, {"LANG", "zh_TW.UTF-8", "ChineseTraditional"},
      {"LANGUAGE", "tr:fr", "Turkish"},  {"LANG", "C.UTF-8", "Unknown"},
      {"LANG", "C", "Unknown"},          {nullptr, nullptr, "Unknown"},
  };
  for (const auto& c : cases) {
    // One guard per case keeps a variable from one row out of the next.
    LocaleEnv env;
    if (c.var) ::setenv(c.var, c.value, 1);
    EXPECT_EQ(SystemLanguage::Detect(), c.name) << (c.value ? c.value : "unset");
  }
}

TEST(SystemLanguage, CommandLineOverrideWins) {
  LocaleEnv env;
  ::setenv("LANG", "de_DE.UTF-8", 1);
  // An empty override falls back to the environment.
  EXPECT_EQ(SystemLanguage::Resolve(""), "German");
  EXPECT_EQ(SystemLanguage::Resolve("Korean"), "Korean");
  EngineConfig cfg;
  cfg.options.language = "Arabic";
  auto engine = test::MakeEngine("lang", std::move(cfg));
  EXPECT_EQ(SystemLanguage::Of(*engine), "Arabic");
}

TEST(AppInfo, ComesFromSettings) {
  Settings s(nlohmann::json{{"product_name", "Blue Hunt"}, {"identifier", "com.bluehunt.game"}, {"version", "1.2.3"}});
  AppInfo info(s);
  EXPECT_EQ(info.productName(), "Blue Hunt");
  EXPECT_EQ(info.identifier(), "com.bluehunt.game");
  EXPECT_EQ(info.version(), "1.2.3");
}

}  // namespace
}  // namespace bh
