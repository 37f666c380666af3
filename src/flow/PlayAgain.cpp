#include "flow/PlayAgain.h"

#include "flow/GameMode.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/MethodBinding.h"
#include "state/SceneChange.h"

BH_COMPONENT(PlayAgain) {}
BH_METHOD(PlayAgain, _Click);

void PlayAgain::_Click() {
  if (_started) return;
  _started = true;
  GameMode::_Replay = true;
  SceneChange::_LoadScene(*this, kScene, SceneChange::ClickFirst(*this));
}
