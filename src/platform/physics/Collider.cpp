/*
 * Ties a collider to the physics system and supplies its world-space pose, box and triangles.
 * Enabling registers it; disabling and destruction share one way out, harmless to repeat because
 * the system clears system_. While registered, a transform move only marks the collider, and its
 * body catches up at the next sync.
 */
#include "platform/physics/Collider.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ColliderBody.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace bh {

Collider::Collider() = default;

Collider::~Collider() { Unregister(); }

void Collider::OnEnable() {
  if (auto* s = engine().GetSystem<PhysicsSystem>()) s->Register(this);
}

void Collider::OnDisable() { Unregister(); }

void Collider::OnDestroy() { Unregister(); }

void Collider::Unregister() {
  if (system_) system_->Unregister(this);
}

void Collider::TransformMoved() {
  if (system_) system_->MarkMoved(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject()->GetComponentInParent<Rigidbody>(); }

void Collider::WorldPose(vec3& position, quat& rotation) const {
  position = transform()->TransformPoint(center);
  rotation = transform()->rotation();
}

Bounds Collider::bounds() const {
  // Without a body, as before the first sync or while disabled, the box comes from the triangles.
  if (body_ && body_->object) {
    btVector3 lo, hi;
    body_->object->getCollisionShape()->getAabb(body_->object->getWorldTransform(), lo, hi);
    return {ToGlm(lo), ToGlm(hi)};
  }
  MeshData m;
  AppendWorldTriangles(m);
  return m.bounds();
}

void Collider::AppendWorldTriangles(MeshData& out) const {
  MeshData local = LocalMesh();
  const glm::mat4 m = transform()->localToWorld();
  // Shifts local indices past the vertices already in out: with 8 there, 0, 1, 2 become 8, 9, 10.
  const auto base = static_cast<uint32_t>(out.positions.size());
  for (const vec3& p : local.positions) out.positions.push_back(vec3(m * vec4(p, 1)));
  // A mirroring scale flips the winding; keep faces pointing outwards.
  const bool mirrored = glm::determinant(glm::mat3(m)) < 0;
  for (std::size_t i = 0; i + 2 < local.indices.size(); i += 3) {
    out.indices.push_back(base + local.indices[i]);
    // Scale (-1, 1, 1) has determinant -1, so 0, 1, 2 goes out as 0, 2, 1.
    out.indices.push_back(base + local.indices[i + (mirrored ? 2 : 1)]);
    out.indices.push_back(base + local.indices[i + (mirrored ? 1 : 2)]);
  }
}

}  // namespace bh
