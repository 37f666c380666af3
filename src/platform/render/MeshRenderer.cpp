/*
 * Registers MeshRenderer as a component built on what Renderer registers.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/ComponentRegistry.h"

namespace bh {

BH_COMPONENT(MeshRenderer) { r.Inherit<Renderer>(); }

}  // namespace bh
