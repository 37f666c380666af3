#pragma once
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace bh {

// The sun: a directional light shining along its object's forward axis.
// The scene uses the first enabled one; ambient light is a scene setting.
class Light : public Component {
 public:
  vec4 color{1, 0.96f, 0.9f, 1};
  float intensity = 1;
  vec3 direction() const;  // the way the light travels
};

}  // namespace bh
