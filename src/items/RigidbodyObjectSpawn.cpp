#include "items/RigidbodyObjectSpawn.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"

BH_COMPONENT(RigidbodyObjectSpawn) { r.Field("_timeLife", &RigidbodyObjectSpawn::_timeLife); }

void RigidbodyObjectSpawn::Start() {
  _Rigidbody = AddComponent<bh::Rigidbody>();
  // The countdown belongs to this component: settling removes it, and the drop stays.
  DestroyAfter(_timeLife);
}

void RigidbodyObjectSpawn::OnTriggerEnter(bh::Collider&) {
  if (IsDestroying()) return;
  if (bh::Rigidbody* body = _Rigidbody.Get()) body->SetKinematic(true);
  transform()->SetPosition(transform()->position() + bh::vec3(0, kSettleLift, 0));
  engine().Destroy(this);
}
