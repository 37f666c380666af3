/*
 * Opens the pause panel from Escape, the gamepad or a click, all through _CLick.
 */
#include "player/PauseIco.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/MethodBinding.h"
#include "state/ClickSound.h"
#include "state/StaticS.h"

BH_COMPONENT(PauseIco) {}
BH_METHOD(PauseIco, _CLick);

void PauseIco::Update() {
  if (!StaticS::IsMobile() && engine().input().GetKeyDown(bh::Key::Escape)) _CLick();
  if (PadPause(engine().input())) _CLick();
}

bool PauseIco::PadPause(const bh::Input& in) {
  return in.pad().GetButtonDown(bh::PadButton::B) || in.pad().GetButtonDown(bh::PadButton::Start);
}

void PauseIco::_CLick() {
  // Two inputs in one frame open one panel, since the first call has already filled _Pause. A
  // world paused by something else blocks it too.
  if (_Pause || engine().worldPaused()) return;
  _Pause = engine().Instantiate(kPanelPath);
  ClickSound::Play(*this);
}
