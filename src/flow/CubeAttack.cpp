/*
 * Moves a short-lived object along its own forward axis and turns each active bot it touches into
 * a cube and smoke. OnTriggerEnter filters the contacts and hands the bot to Catch, which is
 * static and so needs no flying attack to run.
 */
#include "flow/CubeAttack.h"

#include "flow/ImMonsterBotsC.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "player/FPSController.h"
#include "player/PlayerUpgrades.h"
#include "state/EventManager.h"
#include "state/PrefabS.h"
#include "state/StaticS.h"

BH_COMPONENT(CubeAttack) { r.Field("_Speed", &CubeAttack::_Speed).Field("_LifeTime", &CubeAttack::_LifeTime); }

void CubeAttack::Start() { DestroyAfter(_LifeTime); }

void CubeAttack::Update() {
  bh::Transform* t = transform();
  // Scaled by frame time: the defaults cover about 12 * 0.6 = 7.2 units before the object is
  // destroyed.
  t->SetPosition(t->position() + t->forward() * (_Speed * engine().time().deltaTime));
}

void CubeAttack::OnTriggerEnter(bh::Collider& other) {
  bh::GameObject* bot = other.gameObject();
  // The active check keeps a bot that is already caught from being caught again.
  if (!bot || !bot->CompareTag(kBotTag) || !bot->activeSelf()) return;
  Catch(*bot);
}

void CubeAttack::Catch(bh::GameObject& bot) {
  const bh::vec3 at = bot.transform()->position();
  // Switched off before the event goes out, so a listener that checks for active bots no longer
  // finds this one.
  bot.SetActive(false);
  EventManager::TriggerEvent(ImMonsterBotsC::kChangeEvent);
  if (PrefabS* prefabs = PrefabS::instance.Get()) {
    prefabs->_LoadAsync(kCubePath, at - bh::vec3(0, kCubeDrop, 0));
    prefabs->_LoadAsync(kSmokePath, at + bh::vec3(0, kSmokeRise, 0));
  }
  if (FPSController* player = StaticS::_FPSController.Get())
    if (PlayerUpgrades* up = player->_PlayerUpgrades.Get()) up->_SetSpeedBoost(kSlowdown, kSlowdownSeconds);
}
