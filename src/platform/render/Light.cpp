#include "platform/render/Light.h"

#include "platform/core/ComponentRegistry.h"

namespace bh {

BH_COMPONENT(Light) { r.Field("color", &Light::color).Field("intensity", &Light::intensity); }

vec3 Light::direction() const { return transform()->forward(); }

}  // namespace bh
