#include "platform/physics/ColliderBody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bh {

ColliderBody::ColliderBody(Collider& o, btDiscreteDynamicsWorld& w, const BodySpec& s, const vec3& sc)
    : owner(o), world(w), desc(s), kind(s.kind), scale(sc), shape(o.CreateShape(sc)) {
  if (kind == BodyKind::Dynamic && shape->isConcave()) {
    Log::Error("Rigidbody on \"" + o.gameObject()->name() + "\": a mesh collider must be convex to move; kept kinematic");
    kind = BodyKind::Kinematic;
  }
  const bool dynamic = kind == BodyKind::Dynamic;
  const float mass = dynamic ? std::max(desc.mass, 1e-3f) : 0.0f;
  btVector3 inertia(0, 0, 0);
  if (dynamic) shape->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
  object = std::make_unique<btRigidBody>(info);
  object->setUserPointer(&owner);
  int flags = object->getCollisionFlags();
  if (desc.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  object->setCollisionFlags(flags);
  if (kind == BodyKind::Kinematic) object->setActivationState(DISABLE_DEACTIVATION);
  if (dynamic) {
    object->setDamping(desc.drag, desc.angularDrag);
    if (desc.freezeRotation) object->setAngularFactor(0);
  }
  PullPose();
  AddToWorld();
  // Bounds with Bullet's contact margin from the start, as every step's own
  // refresh would give them (a still body is no longer refreshed).
  world.updateSingleAabb(object.get());
  // addRigidBody sets the world gravity; a body without gravity needs it after.
  if (dynamic && !desc.useGravity) object->setGravity(btVector3(0, 0, 0));
}

// Triggers pair up in the broadphase with everything, static colliders too, so
// the trigger pass reads their candidates from the pair cache.
void ColliderBody::AddToWorld() {
  if (!desc.trigger) return world.addRigidBody(object.get());
  const bool dynamic = kind == BodyKind::Dynamic;
  const int group = dynamic ? btBroadphaseProxy::DefaultFilter : btBroadphaseProxy::StaticFilter;
  world.addRigidBody(object.get(), group | btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::AllFilter);
}

// The body must leave the world before it is freed. Members die in reverse order, so object goes
// before the shape it points at.
ColliderBody::~ColliderBody() { world.removeRigidBody(object.get()); }

void ColliderBody::PullPose() {
  vec3 p;
  quat r;
  owner.WorldPose(p, r);
  const btTransform t = ToBt(p, r);
  object->setWorldTransform(t);
  object->setInterpolationWorldTransform(t);
  if (kind == BodyKind::Dynamic) object->activate(true);
  if (object->getBroadphaseHandle()) world.updateSingleAabb(object.get());
  version = owner.transform()->version();
  Restamp();
  stamped_ = t;
}

void ColliderBody::PushPose() {
  const btTransform& t = object->getWorldTransform();
  // A body at rest keeps its stamp.
  if (!(t == stamped_)) {
    Restamp();
    stamped_ = t;
  }
  const quat r = ToGlm(t.getRotation());
  Transform* tr = owner.transform();
  // The body sits at the collider centre; the object's origin is offset from it.
  const vec3 offset = r * (owner.center * scale);
  tr->SetPositionAndRotation(ToGlm(t.getOrigin()) - offset, r);
  version = tr->version();
}

}  // namespace bh
