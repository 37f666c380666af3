#include "flow/CanvasPause.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/MethodBinding.h"
#include "platform/core/PausesWorld.h"
#include "player/CanvasControll.h"
#include "player/PauseIco.h"
#include "player/SetupIco.h"
#include "state/ClickSound.h"
#include "state/SceneChange.h"
#include "state/StaticS.h"

BH_COMPONENT(CanvasPause) {}
BH_METHOD(CanvasPause, _Resume);
BH_METHOD(CanvasPause, _Settings);
BH_METHOD(CanvasPause, _MainMenu);

void CanvasPause::Update() {
  if (PauseIco::PadPause(engine().input())) {
    _Resume();
    return;
  }
  if (StaticS::IsMobile()) return;
  CanvasControll::FreePointer(engine());
  if (engine().input().GetKeyDown(bh::Key::Escape)) _Resume();
}

void CanvasPause::_Resume() {
  if (!StaticS::IsMobile())
    if (CanvasControll* controls = CanvasControll::instance.Get()) controls->_hideCursor();
  ClickSound::Play(*this);
  bh::Remove(gameObject());
}

// The settings panel takes over the hold; closing it goes back to the game.
void CanvasPause::_Settings() {
  if (SetupIco* icon = engine().FindObjectOfType<SetupIco>(true)) {
    icon->_CLick();
  } else {
    engine().Instantiate("UI/CanvasSetup");
    ClickSound::Play(*this);
  }
  bh::Remove(gameObject());
}

void CanvasPause::_MainMenu() {
  // The scene change counts game time: let it run behind the loading overlay.
  bh::PausesWorld::Release(*this);
  SceneChange::_LoadScene(*this, "Main", SceneChange::ClickFirst(*this));
}
