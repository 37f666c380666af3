#pragma once
// The device locale the text tables read; the tables themselves are shared
// state, back at program start before every test (SharedState::ResetAll).
#include <cstdlib>
#include <string>

#include "platform/core/SharedState.h"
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

}  // namespace textreset
