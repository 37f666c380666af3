/*
 * Rotation, angle and stepping helpers on top of glm, with angles in degrees at the interface and
 * radians inside. EulerDeg and ToEulerDeg are a pair and must keep the same axis order, and
 * RotateTowards takes its step from AngleDeg.
 */
#include "platform/core/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace bh {

// The axis may have any length but zero, which cannot be normalized.
quat AngleAxisDeg(float degrees, const vec3& axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

quat EulerDeg(const vec3& d) {
  return AngleAxisDeg(d.y, kUp) * AngleAxisDeg(d.x, kRight) * AngleAxisDeg(d.z, kForward);
}

static float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  // Adding 360 to a tiny negative angle can round to 360 itself; this keeps the result below it.
  if (a >= 360.0f - 1e-4f) a = 0;
  return a;
}

vec3 ToEulerDeg(const quat& q) {
  // Inverse of Y * X * Z.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  float sx = -m[2][1];  // row 1, column 2 (column-major access m[col][row])
  // Rounding can push the value just past 1, where asin gives NaN.
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With x near 90 or -90, y and z turn about the same line, so y takes the whole turn: (90, 30,
    // 10) comes back as (90, 20, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

quat LookRotation(const vec3& forward, const vec3& up) {
  float len = glm::length(forward);
  if (len < 1e-6f) return quat(1, 0, 0, 0);
  vec3 f = forward / len;
  vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Looking straight along up: pick any perpendicular right.
    r = glm::cross(std::abs(f.x) < 0.9f ? kRight : kForward, f);
    r = glm::cross(f, r);
  }
  r = glm::normalize(r);
  vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

float AngleDeg(const quat& a, const quat& b) {
  // q and -q are the same rotation, so the sign is dropped and the angle stays within 0 to 180.
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

float AngleDeg(const vec3& a, const vec3& b) {
  float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-8f || lb < 1e-8f) return 0;
  float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
  return glm::degrees(std::acos(c));
}

quat RotateTowards(const quat& from, const quat& to, float maxDegrees) {
  float angle = AngleDeg(from, to);
  if (angle < 1e-4f) return to;
  // 90 degrees apart with a step of 30 gives t = 1/3; the return above keeps the divisor from
  // being zero.
  float t = std::min(1.0f, maxDegrees / angle);
  return glm::normalize(glm::slerp(from, to, t));
}

vec3 MoveTowards(const vec3& from, const vec3& to, float maxDistance) {
  vec3 d = to - from;
  float len = glm::length(d);
  if (len <= maxDistance || len < 1e-8f) return to;
  return from + d / len * maxDistance;
}

float MoveTowards(float from, float to, float maxDelta) {
  if (std::abs(to - from) <= maxDelta) return to;
  return from + (to > from ? maxDelta : -maxDelta);
}

float DeltaAngle(float a, float b) {
  // From 350 to 10: -340 is at most -180, so it becomes 20. A half turn is 180 either way.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float InverseLerp(float a, float b, float v) {
  // Also works with a above b: (10, 0, 4) gives -6 / -10 = 0.6.
  return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}

}  // namespace bh
