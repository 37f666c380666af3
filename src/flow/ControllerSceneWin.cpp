/*
 * Settles the match as soon as the scene opens: Start raises the level, saves, and fills in the
 * coins and the time, while a coroutine reveals the panel later. The OK button therefore only has
 * to change the scene.
 */
#include "flow/ControllerSceneWin.h"

#include "flow/MenuScreen.h"
#include "state/SceneChange.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/MethodBinding.h"
#include "platform/core/Engine.h"
#include "state/FFunc.h"
#include "state/LoadGame.h"
#include "state/LoadSaveClass.h"
#include "state/Saturating.h"
#include "state/StaticS.h"

BH_COMPONENT(ControllerSceneWin) {
  r.Field("_Canvas", &ControllerSceneWin::_Canvas)
      .Field("_CoinsValue", &ControllerSceneWin::_CoinsValue)
      .Field("_TimeGameValue", &ControllerSceneWin::_TimeGameValue);
}
BH_METHOD(ControllerSceneWin, _ClickOk);

std::string ControllerSceneWin::CoinsText(long long gained) { return "+" + std::to_string(gained); }

void ControllerSceneWin::Start() {
  MenuScreen::FreeCursor(engine());
  StartCoroutine(_ShowUI());
  // The level must go up before _SaveData, or the saved record would lack it.
  StaticS::_LevelPlayer = Saturating::Add(StaticS::_LevelPlayer, 1);
  LoadSaveClass::_SaveData();
  // The cast comes before the subtraction, so the difference is worked out in long long. Starting
  // with 100 coins and ending with 130 shows "+30".
  if (bh::Text* t = _CoinsValue.Get()) t->text = CoinsText(static_cast<long long>(StaticS::_Money) - LoadGame::_StartMoney);
  if (bh::Text* t = _TimeGameValue.Get()) t->text = FFunc::__TimeFormatter(LoadGame::_TimeGame, false);
  MenuScreen::FreeCursor(engine());
}

bh::Coroutine ControllerSceneWin::_ShowUI() { return MenuScreen::Reveal(_Canvas, kRevealDelay); }

void ControllerSceneWin::_ClickOk() { _LoadScene("Main"); }

void ControllerSceneWin::_LoadScene(const std::string& name) {
  SceneChange::_LoadScene(*this, name, SceneChange::ClickFirst(*this));
}
