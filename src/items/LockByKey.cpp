/*
 * Opens a lock when the name of the tool in hand equals the lock's own; otherwise shows a hint.
 */
#include "items/LockByKey.h"

#include "platform/core/ComponentRegistry.h"
#include "player/FPSController.h"
#include "player/valueTool.h"
#include "state/StaticS.h"

BH_COMPONENT(LockByKey) { r.Inherit<Objects>().Field("_name", &LockByKey::_name); }

void LockByKey::_Action() {
  if (!InWorld()) return;
  FPSController* p = StaticS::_FPSController.Get();
  const valueTool* t = p ? p->_valueTool.Get() : nullptr;
  // A lock with an empty name never opens, even with an empty hand.
  if (t && !_name.empty() && t->_name == _name) {
    PlayAt("Sounds/Standart/click", transform()->position());
    bh::Remove(gameObject());
    return;
  }
  // While the last hint still exists, further clicks add no second one.
  if (!_message) _message = ShowText(kTextNeedKey);
}
