/*
 * Labels the replay button and, on its first click, raises the global replay flag and loads the
 * lobby scene.
 */
#include "flow/PlayAgain.h"

#include "flow/GameMode.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/MethodBinding.h"
#include "state/SceneChange.h"
#include "text/SettingsTexts.h"

BH_COMPONENT(PlayAgain) { r.Field("_Caption", &PlayAgain::_Caption); }
BH_METHOD(PlayAgain, _Click);

void PlayAgain::Start() {
  if (bh::Text* t = _Caption.Get()) t->text = SettingsTexts::Text(SettingsTexts::kPlayAgain);
}

void PlayAgain::_Click() {
  if (_started) return;
  _started = true;
  // Set before the scene change, so the flag is already up when the lobby starts.
  GameMode::_Replay = true;
  SceneChange::_LoadScene(*this, kScene, SceneChange::ClickFirst(*this));
}
