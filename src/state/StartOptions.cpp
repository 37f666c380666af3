#include "state/StartOptions.h"

#include "platform/core/AppLauncher.h"
#include "platform/core/Engine.h"
#include "state/Personal.h"
#include "state/StaticS.h"

// Registered with the launcher's start hook rather than read at every
// StaticS start: the fields are set once per process, and tests that run
// engines without the launcher keep the start values (touch scheme).
static const bool kStartHookRegistered = [] {
  bh::AppLauncher::SetStartHook([](bh::Engine& e) { StartOptions::Apply(e); });
  return true;
}();

void StartOptions::Apply(bh::Engine& engine) {
  const bh::LaunchOptions& o = engine.options();
  // This is a desktop build: keyboard and mouse unless touch is asked for.
  StaticS::_Device = o.device.empty() ? kDesktop : o.device;
  StaticS::_Language = o.language;
  Personal::_Setup(engine.settings());
}
