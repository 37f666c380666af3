/*
 * Plays a fixed script on a trigger touch; the task test comes first, so a negative task never
 * reaches _BeginOnPlayer.
 */
#include "characters/Noobasik.h"

#include "platform/core/ComponentRegistry.h"
#include "state/StaticS.h"

BH_COMPONENT(Noobasik) { r.Inherit<Dialogs>(); }

namespace {
const Dialogs::Line kNoobasikScript[] = {{0, 3, false, 1}, {3, 3, true, 1}, {6, 4, false, 4}};
}  // namespace

void Noobasik::OnTriggerEnter(bh::Collider& other) {
  if (StaticS::_TaskCurrentID < 0 || !_BeginOnPlayer(other)) return;
  _RunScript(kNoobasikScript, kEnd);
}
