/*
 * Ties a panel and the pointer to the player's presence in a trigger. Start and both trigger
 * handlers go through Show, so the two change together. GameMode::_Replay decides whether the
 * panel is already open when the scene starts.
 */
#include "flow/GameModeStand.h"

#include "flow/GameMode.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "player/CanvasControll.h"
#include "state/StaticS.h"

BH_COMPONENT(GameModeStand) { r.Field("_Panel", &GameModeStand::_Panel); }

void GameModeStand::Start() {
  // Also runs when the flag is false, so a panel authored as active starts hidden.
  Show(GameMode::_Replay);
  if (GameMode::_Replay) StartCoroutine(EndReplay());
}

// The chooser of this lobby has read the flag by the next frame.
bh::Coroutine GameModeStand::EndReplay() {
  co_await bh::NextFrame();
  GameMode::_Replay = false;
}

void GameModeStand::OnTriggerEnter(bh::Collider& other) {
  if (other.gameObject()->CompareTag("Player")) Show(true);
}

void GameModeStand::OnTriggerExit(bh::Collider& other) {
  if (other.gameObject()->CompareTag("Player")) Show(false);
}

void GameModeStand::Show(bool on) {
  if (bh::GameObject* panel = _Panel.Get()) panel->SetActive(on);
  // On mobile the panel still toggles, but the pointer is left alone.
  if (StaticS::IsMobile()) return;
  if (CanvasControll* controls = CanvasControll::instance.Get()) on ? controls->_showCursor() : controls->_hideCursor();
}
