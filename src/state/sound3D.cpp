/*
 * Schedules the object's removal on start, then removes it at once if the player is more than 15
 * units away.
 */
#include "state/sound3D.h"

#include <glm/geometric.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "state/StaticS.h"

BH_COMPONENT(sound3D) { r.Field("_TimerLeft", &sound3D::_TimerLeft); }

void sound3D::Start() {
  DestroyAfter(_TimerLeft);
  bh::Transform* player = StaticS::_PlayerTransform();
  // With no player to measure from, only the timer applies.
  if (!player) return;
  if (glm::distance(player->position(), transform()->position()) > kHearingDistance) Remove();
}

void sound3D::Remove() {
  bh::Remove(gameObject());
}
