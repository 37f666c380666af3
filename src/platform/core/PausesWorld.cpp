/*
 * Pairs each HoldPause with one ReleasePause: holding_ records whether this component has a hold,
 * so a repeated OnEnable or OnDisable changes nothing.
 */
#include "platform/core/PausesWorld.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bh {

BH_COMPONENT(PausesWorld) {}

void PausesWorld::OnEnable() {
  if (holding_) return;
  holding_ = true;
  engine().HoldPause();
}

void PausesWorld::OnDisable() {
  if (!holding_) return;
  holding_ = false;
  engine().ReleasePause();
}

// Disables only the PausesWorld components on the panel's object; its other components are left as
// they are.
void PausesWorld::Release(Component& panel) {
  for (PausesWorld* p : panel.gameObject()->GetComponents<PausesWorld>()) p->SetEnabled(false);
}

}  // namespace bh
