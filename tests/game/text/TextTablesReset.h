#pragma once
// Puts the process-wide text tables, the language override and the device
// locale back to program start, so each test builds its own tables.
#include <cstdlib>
#include <string>

#include "state/StaticS.h"
#include "text/Translate.h"
#include "text/TranslateTex.h"

namespace textreset {

inline void SetDeviceLocale(const std::string& locale) {
  ::unsetenv("LANGUAGE");
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  if (locale.empty()) ::unsetenv("LANG");
  else ::setenv("LANG", locale.c_str(), 1);
}

inline void ResetTables() {
  TranslateTex::initialization = false;
  TranslateTex::_TranslateTex.clear();
  TranslateTex::_Language = "";
  Translate::initialization = false;
  Translate::_Translate.clear();
  Translate::_Language = "";
  StaticS::_Language = "";
}

}  // namespace textreset
