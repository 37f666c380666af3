/*
 * Passes a hit's damage on to the IDamageable of the linked object; without a link or such a
 * component, nothing happens.
 */
#include "player/Damage.h"

#include "platform/core/ComponentRegistry.h"
#include "player/IDamageable.h"

BH_COMPONENT(Damage) {
  r.Field("_GameObject", &Damage::_GameObject).Field("_FX", &Damage::_FX).Field("_FXSound", &Damage::_FXSound);
}

void Damage::_SetDamage(float _damageTmp) {
  bh::GameObject* target = _GameObject.Get();
  if (!target) return;
  if (auto* d = target->GetComponent<IDamageable>()) d->Damage(_damageTmp);
}
