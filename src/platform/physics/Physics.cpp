/*
 * Forwards static physics queries to the PhysicsSystem of the current engine. The Raycast
 * overloads all end in the one that takes origin, direction and hit, so the lookup and the null
 * check for ray casts sit in one place. The system is looked up afresh on each call and not kept,
 * so a query follows a change of engine.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace bh {
namespace {
// Null both without an engine and when the engine has no physics system; callers must check.
PhysicsSystem* Current() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<PhysicsSystem>() : nullptr;
}
}  // namespace

// These follow the collider pointer at the time of the call, so use them while the collider still
// exists. A hit without a collider gives null.
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

bool Physics::Raycast(const vec3& origin, const vec3& direction, float maxDistance, RaycastHit& hit,
                      int layerMask, bool queryTriggers) {
  PhysicsSystem* s = Current();
  return s && s->Raycast(Ray{origin, direction}, maxDistance, hit, layerMask, queryTriggers);
}

bool Physics::Raycast(const vec3& origin, const vec3& direction, float maxDistance, int layerMask,
                      bool queryTriggers) {
  RaycastHit hit;
  return Raycast(origin, direction, maxDistance, hit, layerMask, queryTriggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool queryTriggers) {
  return Raycast(ray.origin, ray.direction, maxDistance, hit, layerMask, queryTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(const vec3& center, float radius, int layerMask, bool queryTriggers) {
  PhysicsSystem* s = Current();
  return s ? s->OverlapSphere(center, radius, layerMask, queryTriggers) : std::vector<Collider*>{};
}

void Physics::SyncTransforms() {
  if (PhysicsSystem* s = Current()) s->SyncTransforms();
}

}  // namespace bh
