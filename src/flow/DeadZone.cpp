/*
 * Charges a life when the player enters, marks the player dead and respawns them, then leaves the
 * rest to a coroutine. That coroutine either loads GameOver or shows the lost-life panel and the
 * controls. _State blocks further entries from the first contact until the coroutine sets it back.
 */
#include "flow/DeadZone.h"

#include "ads/ADSNolli.h"
#include "state/SceneChange.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "player/CanvasControll.h"
#include "player/FPSController.h"
#include "state/EventManager.h"
#include "state/StaticS.h"

BH_COMPONENT(DeadZone) { r.Field("_State", &DeadZone::_State); }

void DeadZone::OnTriggerEnter(bh::Collider& other) {
  if (!other.gameObject()->CompareTag("Player") || _State != kReady) return;
  _State = kActing;
  StaticS::_Lifes -= 1;
  StaticS::_StatePlayer = StaticS::kStateDead;
  EventManager::TriggerEvent("changeLifes");
  if (FPSController* player = StaticS::_FPSController.Get()) player->_SetSpawn();
  StartCoroutine(_SetState0());
}

bh::Coroutine DeadZone::_SetState0() {
  co_await bh::Wait(0);
  ADSNolli::RequestInter();
  // Entering with one life left brings the count to 0 and ends here with _State still kActing, so
  // the zone takes nothing more while the scene changes.
  if (StaticS::_Lifes <= 0) {
    _LoadScene("GameOver");
    co_return;
  }
  engine().Instantiate(kLifeMinusPath);
  _State = kReady;
  if (CanvasControll* controls = CanvasControll::instance.Get()) controls->_Show();
}

void DeadZone::_LoadScene(const std::string& name) { SceneChange::_LoadScene(*this, name); }
