/*
 * Ties a body component to the physics system and passes velocity and force calls on to the Bullet
 * body held by one of its object's colliders. Those calls go through Dynamic(), which syncs the
 * world first and gives null unless the body is dynamic; reads then return zero and writes do
 * nothing. Edited fields are found by comparing them with a snapshot, so plain assignment is
 * enough.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/ColliderBody.h"
#include "platform/physics/PhysicsSystem.h"

namespace bh {

BH_COMPONENT(Rigidbody) {
  r.Field("mass", &Rigidbody::mass);
  r.Field("useGravity", &Rigidbody::useGravity);
  r.Field("isKinematic", &Rigidbody::isKinematic);
  r.Field("freezeRotation", &Rigidbody::freezeRotation);
  r.Field("drag", &Rigidbody::drag);
  r.Field("angularDrag", &Rigidbody::angularDrag);
}

void Rigidbody::OnEnable() {
  auto* s = engine().GetSystem<PhysicsSystem>();
  if (!s) return;
  s->Register(this);
  applied_ = Current();
  registered_ = true;
}

void Rigidbody::OnDisable() {
  // OnDestroy() runs this again, so the flag keeps the component from being unregistered twice.
  if (!registered_) return;
  registered_ = false;
  if (auto* s = engine().GetSystem<PhysicsSystem>()) s->Unregister(this);
}

bool Rigidbody::TakeSettingsChanged() {
  if (applied_ == Current()) return false;
  applied_ = Current();
  return true;
}

Collider* Rigidbody::PrimaryCollider() const {
  Collider* trigger = nullptr;
  for (Collider* c : gameObject()->GetComponents<Collider>()) {
    if (!c->registered() || c->drivesOwnBody()) continue;
    if (!c->isTrigger) return c;
    // Only remembered for now: a solid collider later in the list still wins.
    if (!trigger) trigger = c;
  }
  return trigger;
}

btRigidBody* Rigidbody::Dynamic() const {
  // Added or switched this frame: make the body now rather than at the next step.
  if (auto* s = engine().GetSystem<PhysicsSystem>(); s && isActiveAndEnabled()) s->SyncTransforms();
  Collider* c = PrimaryCollider();
  if (!c || !c->body() || c->body()->kind != BodyKind::Dynamic) return nullptr;
  return c->body()->object.get();
}

vec3 Rigidbody::velocity() const {
  btRigidBody* b = Dynamic();
  return b ? ToGlm(b->getLinearVelocity()) : vec3(0);
}

void Rigidbody::SetVelocity(const vec3& v) {
  if (btRigidBody* b = Dynamic()) {
    b->setLinearVelocity(ToBt(v));
    // Setting a velocity does not wake a sleeping Bullet body, so it would stay put without this.
    b->activate(true);
  }
}

vec3 Rigidbody::angularVelocity() const {
  btRigidBody* b = Dynamic();
  return b ? ToGlm(b->getAngularVelocity()) : vec3(0);
}

void Rigidbody::AddForce(const vec3& force, ForceMode mode) {
  btRigidBody* b = Dynamic();
  if (!b) return;
  b->activate(true);
  switch (mode) {
    case ForceMode::Force: b->applyCentralForce(ToBt(force)); break;
    case ForceMode::Impulse: b->applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + ToBt(force)); break;
    // Bullet divides a force by the body's mass, so scaling by mass first gives the same
    // acceleration to light and heavy bodies.
    case ForceMode::Acceleration: b->applyCentralForce(ToBt(force * mass)); break;
  }
}

}  // namespace bh
