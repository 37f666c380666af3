/*
 * Removes its own object at start when StaticS reports a mobile platform.
 */
#include "player/KeyHelp.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "state/StaticS.h"

BH_COMPONENT(KeyHelp) {}

void KeyHelp::Start() {
  if (!StaticS::IsMobile()) return;
  bh::Remove(gameObject());
}
