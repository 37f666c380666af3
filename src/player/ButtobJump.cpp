/*
 * Turns a click, Space or the pad's A button into a jump request, accepted at most once per 0.1
 * seconds of game time. The request stays set until the player controller takes it.
 */
#include "player/ButtobJump.h"
#include "platform/core/SharedState.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/MethodBinding.h"

BH_SHARED_STATE(ButtobJump) {
  r.Field(ButtobJump::instance);
}

BH_COMPONENT(ButtobJump) {}
BH_METHOD(ButtobJump, _Click);

float ButtobJump::Now() const { return static_cast<float>(engine().time().time); }

void ButtobJump::Start() {
  instance = this;
  // Counting from the start means a press in the first 0.1 seconds is dropped too.
  _timeInterval = Now();
}

void ButtobJump::Update() {
  const bh::Input& in = engine().input();
  if (in.GetKeyDown(bh::Key::Space) || in.pad().GetButtonDown(bh::PadButton::A)) _Click();
}

void ButtobJump::_Click() {
  if (Now() - _timeInterval < kMinInterval) return;
  _timeInterval = Now();
  _clickJump = true;
}
