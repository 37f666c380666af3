/*
 * Switches off the renderer on its object at start, doing nothing when there is none.
 */
#include "state/NoRender.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Renderer.h"

BH_COMPONENT(NoRender) {}

void NoRender::Start() {
  if (bh::Renderer* r = GetComponent<bh::Renderer>()) r->SetEnabled(false);
}
