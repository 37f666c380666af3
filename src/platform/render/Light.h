#pragma once
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace bh {

// A light. "directional" is the sun, shining along its object's forward axis:
// the scene uses the first enabled one, and it casts the shadows. "point" and
// "spot" lights (lamps, signs, headlights) reach `range` metres, fading to
// nothing there; a spot shines along forward within `spotAngle` degrees.
// Ambient light is a scene setting.
class Light : public Component {
 public:
  enum class Type { Directional = 0, Point = 1, Spot = 2 };

  Type type = Type::Directional;
  vec4 color{1, 0.96f, 0.9f, 1};
  float intensity = 1;
  float range = 10;
  float spotAngle = 60;  // full cone, degrees
  // Already in the vertices of the static level meshes (which it then skips);
  // still lights everything else.
  bool baked = false;

  vec3 direction() const;  // the way the light travels
  vec3 position() const;
  // How much of this light reaches a box at all: 0 when out of range,
  // otherwise larger for brighter and nearer lights (picks the strongest few).
  float InfluenceOn(const Bounds& box) const;
};

}  // namespace bh
