/*
 * Plays a fixed script on a trigger touch, only at task 0.
 */
#include "characters/TraderJames.h"

#include "platform/core/ComponentRegistry.h"
#include "state/StaticS.h"

BH_COMPONENT(TraderJames) { r.Inherit<Dialogs>(); }

namespace {
// Each row's first two numbers sum to the next start; 11 + 5 gives kEnd.
const Dialogs::Line kJamesScript[] = {{0, 3, true, 1}, {3, 3, false, 1}, {6, 5, true, 2}, {11, 5, false, 3}};
}  // namespace

void TraderJames::OnTriggerEnter(bh::Collider& other) {
  if (StaticS::_TaskCurrentID != 0 || !_BeginOnPlayer(other)) return;
  _RunScript(kJamesScript, kEnd);
}
