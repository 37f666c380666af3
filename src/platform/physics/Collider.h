#pragma once
#include <array>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/MeshData.h"

class btCollisionShape;

namespace bh {

class ColliderBody;
class PhysicsSystem;
class Rigidbody;

// Base of every collider. Registers with the physics system while enabled on
// an active object; the Bullet object is made (and remade when the shape
// changes) at the next physics sync. With a Rigidbody on the same object the
// collider is simulated; otherwise it follows its transform.
class Collider : public Component, private TransformWatcher {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;
  vec3 center{0};
  // Baked into the navigation mesh when a scene loads.
  bool navigationStatic = false;

  // World-space box around the shape.
  Bounds bounds() const;
  Rigidbody* attachedRigidbody() const;
  // World-space triangles of the shape (navigation input), appended to `out`.
  void AppendWorldTriangles(MeshData& out) const;

  // Shape parameters; a change rebuilds the Bullet shape on the next sync.
  using ShapeKey = std::array<float, 6>;
  virtual ShapeKey shapeKey() const = 0;
  // The Bullet shape for a world scale, centred on the shape's own origin.
  virtual std::unique_ptr<btCollisionShape> CreateShape(const vec3& scale) const = 0;
  // Triangles in the object's local frame (centre applied, unscaled).
  virtual MeshData LocalMesh() const = 0;
  // Where the shape sits in the world.
  virtual void WorldPose(vec3& position, quat& rotation) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  ColliderBody* body() const { return body_.get(); }
  bool registered() const { return system_ != nullptr; }
  // True for colliders that move their own body (the character controller).
  virtual bool drivesOwnBody() const { return false; }

 protected:
  PhysicsSystem* system() const { return system_; }

 private:
  friend class PhysicsSystem;
  void Unregister();
  // While registered: the next sync looks at this collider's pose.
  void TransformMoved() override;
  std::unique_ptr<ColliderBody> body_;
  PhysicsSystem* system_ = nullptr;
  bool specDirty_ = true;  // a Rigidbody on the object came, went or changed
  bool moved_ = false;     // its transform moved since its last sync
  uint64_t registration_ = 0;  // the system's colliders are in this order
};

// Registers the fields every collider shares; call from a BH_COMPONENT body.
template <class Builder>
void ColliderFields(Builder& r) {
  r.Field("isTrigger", &Collider::isTrigger);
  r.Field("center", &Collider::center);
  r.Field("navigationStatic", &Collider::navigationStatic);
}

}  // namespace bh
