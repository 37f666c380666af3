/*
 * Registers the static fields of WornSkin, PolicyConsent and SetupFlags as shared state, under one
 * block for each class.
 */
#include "state/WornSkin.h"

#include "platform/core/SharedState.h"
#include "state/PolicyConsent.h"
#include "state/SetupFlags.h"

BH_SHARED_STATE(WornSkin) {
  r.Field(WornSkin::_PrefabPlayer).Field(WornSkin::_PrefabPlayerBody).Field(WornSkin::_PrefabPlayerLegs);
}
BH_SHARED_STATE(PolicyConsent) { r.Field(PolicyConsent::_Policy); }
BH_SHARED_STATE(SetupFlags) { r.Field(SetupFlags::_hideFirstPersonView); }
