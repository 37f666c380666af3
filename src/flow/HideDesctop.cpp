/*
 * Checks the device once, at start; on mobile the object is left untouched.
 */
#include "flow/HideDesctop.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "state/StaticS.h"

BH_COMPONENT(HideDesctop) {}

void HideDesctop::Start() {
  if (!StaticS::IsMobile()) gameObject()->SetActive(false);
}
