#pragma once
// glm <-> Bullet conversions; only physics and navigation sources include this.
#include <btBulletDynamicsCommon.h>

#include "platform/core/MathUtil.h"

namespace bh {

inline btVector3 ToBt(const vec3& v) { return {v.x, v.y, v.z}; }
inline vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const quat& q) { return {q.x, q.y, q.z, q.w}; }
inline quat ToGlm(const btQuaternion& q) { return quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const vec3& p, const quat& r) { return btTransform(ToBt(r), ToBt(p)); }

}  // namespace bh
