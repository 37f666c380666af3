/*
 * Sets up the player for the mode once a three-second wait is over. LoadZarvoImMonster waits only
 * one second before it locks the first-person view, so when both start together the view chosen
 * here is applied last.
 */
#include "flow/LoadGameImMonsterZarvo.h"

#include "flow/LoadZarvoImMonster.h"
#include "flow/MySkinZarvo.h"
#include "platform/core/ComponentRegistry.h"
#include "player/FPSController.h"
#include "player/MainCameraCollider.h"
#include "state/EventManager.h"
#include "state/StaticS.h"

BH_COMPONENT(LoadGameImMonsterZarvo) {}

void LoadGameImMonsterZarvo::Start() { StartCoroutine(_StartGameVoid()); }

// The view setting is progress: it is written with the next ordinary save,
// not here.
bh::Coroutine LoadGameImMonsterZarvo::_StartGameVoid() {
  co_await bh::Wait(kStartDelay);
  StaticS::_Setup_FPS_view = 0;
  if (MainCameraCollider* rig = MainCameraCollider::instance.Get()) rig->_Camera3Dvalue = true;
  LoadZarvoImMonster::ShowStolenMessage();
  // The component is added only if the player lacks it, so a repeated setup does not leave two of
  // them handling the same skin events.
  if (FPSController* player = StaticS::_FPSController.Get())
    if (!player->GetComponent<MySkinZarvo>()) player->gameObject()->AddComponent<MySkinZarvo>();
  StaticS::_BackPack.clear();
  // Sent after the clear, so listeners that read the backpack find it empty.
  EventManager::TriggerEvent("updateBackPack");
}
