/*
 * Copies the player's position in LateUpdate, so movement made in the same frame's Update is
 * included; without a player the object stays put.
 */
#include "flow/MonsterScent.h"

#include "platform/core/ComponentRegistry.h"
#include "player/FPSController.h"
#include "state/StaticS.h"

BH_COMPONENT(MonsterScent) {}

void MonsterScent::LateUpdate() {
  if (const FPSController* player = StaticS::_FPSController.Get()) transform()->SetPosition(player->transform()->position());
}
