/*
 * Adds its object to LoadZarvoImMonster::_Bots after a delay, sets its speed and announces the
 * change. The static _Pending counts the bots still waiting, while pending_ remembers whether this
 * one is included in that number.
 */
#include "flow/ImMonsterBotsC.h"

#include <array>

#include "characters/Bots.h"
#include "flow/LoadZarvoImMonster.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SharedState.h"
#include "state/EventManager.h"
#include "state/StaticS.h"

BH_SHARED_STATE(ImMonsterBotsC) { r.Field(ImMonsterBotsC::_Pending); }
BH_COMPONENT(ImMonsterBotsC) {}

float ImMonsterBotsC::SpeedForLevel(int level) {
  static constexpr std::array<float, 4> kSpeeds{3.5f, 3.7f, 3.9f, 4.1f};
  // Level 2 gives 3.9; level 4 is past the table and gives -1, which the caller takes as leave the
  // speed alone.
  if (level < 0 || level >= static_cast<int>(kSpeeds.size())) return -1;
  return kSpeeds[level];
}

void ImMonsterBotsC::Start() {
  pending_ = true;
  ++_Pending;
  StartCoroutine(_StartGameVoid());
}

void ImMonsterBotsC::Settle() {
  // Makes repeated calls harmless: a bot that is disabled and then destroyed lowers the shared
  // count once, not twice.
  if (!pending_) return;
  pending_ = false;
  --_Pending;
}

// A bot removed or switched off before its registration (which then never
// comes) must not hold the counter back.
void ImMonsterBotsC::OnDestroy() { Settle(); }
void ImMonsterBotsC::OnDisable() { Settle(); }

bh::Coroutine ImMonsterBotsC::_StartGameVoid() {
  co_await bh::Wait(kRegisterDelay);
  // Added before Settle, so once this bot stops being pending it is already in the list.
  LoadZarvoImMonster::_Bots.emplace_back(gameObject());
  float speed = SpeedForLevel(StaticS::_LevelPlayer);
  if (speed >= 0) {
    if (Bots* bot = GetComponent<Bots>()) bot->_ValueSpeed = speed;
    if (bh::NavMeshAgent* agent = GetComponent<bh::NavMeshAgent>()) agent->speed = speed;
  }
  Settle();
  EventManager::TriggerEvent(kChangeEvent);
}
