/*
 * Frees the cursor and starts a coroutine that reveals _Canvas after kRevealDelay. The exit button
 * plays its click before it asks SceneChange for the main menu.
 */
#include "flow/ControllerSceneGameOver.h"

#include "state/ClickSound.h"
#include "flow/MenuScreen.h"
#include "state/SceneChange.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/MethodBinding.h"

BH_COMPONENT(ControllerSceneGameOver) { r.Field("_Canvas", &ControllerSceneGameOver::_Canvas); }
BH_METHOD(ControllerSceneGameOver, _ExitScene);

void ControllerSceneGameOver::Start() {
  MenuScreen::FreeCursor(engine());
  StartCoroutine(ShowCanvas());
}

// Not a coroutine body itself: it passes on the one that Reveal returns.
bh::Coroutine ControllerSceneGameOver::ShowCanvas() { return MenuScreen::Reveal(_Canvas, kRevealDelay); }

void ControllerSceneGameOver::_ExitScene() {
  ClickSound::Play(*this);
  _LoadScene("Main");
}

void ControllerSceneGameOver::_LoadScene(const std::string& name) { SceneChange::_LoadScene(*this, name); }
