#pragma once
#include "platform/core/MathUtil.h"

namespace bh {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// The closest hit of a ray cast.
struct RaycastHit {
  Collider* collider = nullptr;
  vec3 point{0};
  vec3 normal{0};
  float distance = 0;

  GameObject* gameObject() const;
  Transform* transform() const;
  Rigidbody* rigidbody() const;
};

}  // namespace bh
