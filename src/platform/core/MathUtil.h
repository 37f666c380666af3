#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bh {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

// Left-handed, Y up, Z forward, like the content was authored.
inline constexpr vec3 kForward{0, 0, 1};
inline constexpr vec3 kUp{0, 1, 0};
inline constexpr vec3 kRight{1, 0, 0};

struct Ray {
  vec3 origin{0};
  vec3 direction{0, 0, 1};  // unit length
  vec3 GetPoint(float d) const { return origin + direction * d; }
};

// Axis-aligned box.
struct Bounds {
  vec3 min{0}, max{0};
  static Bounds FromCenterSize(vec3 c, vec3 s) { return {c - s * 0.5f, c + s * 0.5f}; }
  vec3 center() const { return (min + max) * 0.5f; }
  vec3 size() const { return max - min; }
  vec3 extents() const { return (max - min) * 0.5f; }
  void Encapsulate(vec3 p) { min = glm::min(min, p); max = glm::max(max, p); }
  void Encapsulate(const Bounds& b) { min = glm::min(min, b.min); max = glm::max(max, b.max); }
  bool Contains(vec3 p) const { return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max)); }
  bool Intersects(const Bounds& b) const {
    return glm::all(glm::lessThanEqual(min, b.max)) && glm::all(glm::greaterThanEqual(max, b.min));
  }
};

// Rotation from Euler angles in degrees, applied Z, then X, then Y.
quat EulerDeg(const vec3& degrees);
inline quat EulerDeg(float x, float y, float z) { return EulerDeg(vec3(x, y, z)); }
vec3 ToEulerDeg(const quat& q);  // each angle in [0, 360)
quat AngleAxisDeg(float degrees, const vec3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
quat LookRotation(const vec3& forward, const vec3& up = kUp);
float AngleDeg(const quat& a, const quat& b);
float AngleDeg(const vec3& a, const vec3& b);
quat RotateTowards(const quat& from, const quat& to, float maxDegrees);
vec3 MoveTowards(const vec3& from, const vec3& to, float maxDistance);
float MoveTowards(float from, float to, float maxDelta);
// Signed shortest difference b - a in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
float Clamp01(float v);
float InverseLerp(float a, float b, float v);

}  // namespace bh
