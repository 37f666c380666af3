/*
 * Handles the main menu's buttons. Start frees the pointer, publishes the canvas in StaticS and
 * hides it until the reveal delay has passed. The button methods each play the click sound after
 * their action, and the ones that leave the menu go through _LoadScene.
 */
#include "flow/MainController.h"

#include "ads/ADSNolli.h"
#include "state/ClickSound.h"
#include "flow/MenuScreen.h"
#include "flow/Policy.h"
#include "state/SceneChange.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/MethodBinding.h"
#include "platform/core/Engine.h"
#include "platform/web/WebSystem.h"
#include "state/Personal.h"
#include "state/SPlayerPrefs.h"
#include "state/StaticS.h"

BH_COMPONENT(MainController) { r.Field("_Canvas", &MainController::_Canvas); }
BH_METHOD(MainController, _Play);
BH_METHOD(MainController, _Shop);
BH_METHOD(MainController, _Youtube);
BH_METHOD(MainController, _Policy);

void MainController::Start() {
  MenuScreen::FreeCursor(engine());
  StaticS::_Canvas = _Canvas;
  // The canvas goes dark at once and comes back after 4 seconds.
  StartCoroutine(MenuScreen::Reveal(_Canvas, kRevealDelay));
  // The rating panel appears only from player level 1 upwards.
  if (StaticS::_LevelPlayer >= 1) engine().Instantiate(kRatePath);
}

void MainController::_Shop() {
  // While _shop holds a panel, another press plays the click but opens no second one.
  if (!_shop) _shop = engine().Instantiate(kShopPath);
  ClickSound::PlayOnLoader(*this);
}

void MainController::_Play() {
  ADSNolli::RequestInter();
  _LoadScene("Lobby");
  ClickSound::PlayOnLoader(*this);
}

void MainController::_Youtube() {
  // Runs before the link is read on the next line.
  Personal::_Setup(engine().settings());
  bh::OpenUrl(engine(), Personal::_linkYotube);
  ClickSound::PlayOnLoader(*this);
}

void MainController::_Policy() {
  // The value in memory and the stored one are both set to -1 before the scene changes, so they
  // agree whichever is read next.
  Policy::_Policy = -1;
  SPlayerPrefs::SetInt(Policy::kKey, -1);
  _LoadScene("Policy");
  ClickSound::PlayOnLoader(*this);
}

void MainController::_LoadScene(const std::string& name) { SceneChange::_LoadScene(*this, name); }
