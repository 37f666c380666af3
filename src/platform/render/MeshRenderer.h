#pragma once
#include "platform/render/Renderer.h"

namespace bh {

// A rigid mesh drawn at its object's transform.
class MeshRenderer : public Renderer {};

}  // namespace bh
