/*
 * Runs a target that pays money when its life points run out. Damage lowers them and _CheckLifes
 * pays out and removes the object; Update removes it unpaid once the player is too far away.
 */
#include "items/ObjectsMoney.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "player/FPSController.h"
#include "state/EventManager.h"
#include "state/Saturating.h"
#include "state/StaticS.h"

BH_COMPONENT(ObjectsMoney) {}

void ObjectsMoney::Start() {
  // Twice the player level plus one, so level 3 gives 7.
  _Lifes = Saturating::Add(Saturating::Add(StaticS::_LevelPlayer, StaticS::_LevelPlayer), 1);
  _Money = 2;
}

void ObjectsMoney::Update() {
  FPSController* p = StaticS::_FPSController.Get();
  if (p && glm::distance(transform()->position(), p->transform()->position()) > kForgetDistance)
    bh::Remove(gameObject());
}

void ObjectsMoney::Damage(float damage) {
  if (IsDestroying() || !gameObject()->activeInHierarchy()) return;  // already paid out this frame
  // Fractions are dropped, so 2.9 counts as 2, and NaN or infinity counts as 0.
  const double whole = std::isfinite(damage) ? std::trunc(static_cast<double>(damage)) : 0.0;
  // The symmetric limits keep the negation below from overflowing.
  const int32_t hit = static_cast<int32_t>(std::clamp(whole, -2147483647.0, 2147483647.0));
  _Lifes = Saturating::Add(_Lifes, -hit);
  _CheckLifes();
}

void ObjectsMoney::_CheckLifes() {
  if (_Lifes > 0) return;
  StaticS::_AddMoney(_Money);
  // Sent after the payment, so listeners see the new amount.
  EventManager::TriggerEvent("changeMoney");
  bh::Remove(gameObject());
}
