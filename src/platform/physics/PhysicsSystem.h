#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/physics/RaycastHit.h"

class btDiscreteDynamicsWorld;

namespace bh {

class Collider;
class ColliderBody;
class Rigidbody;
class TriggerTracker;
struct PhysicsWorldParts;

// Bullet world of the running engine. Each fixed step: copy moved transforms
// into Bullet, step the simulation, write dynamic bodies back, then call
// trigger enter/exit. Also answers ray casts and world taps (OnMouseDown).
class PhysicsSystem : public EngineSystem {
 public:
  explicit PhysicsSystem(Engine& engine);
  ~PhysicsSystem() override;
  const char* systemName() const override { return "PhysicsSystem"; }

  void FixedStep(float dt) override;
  // After the UI (which asks first with a lower number).
  int tapPriority() const override { return 50; }
  bool HandleTap(vec2 screenPoint) override;

  // Closest hit along a ray; direction need not be unit length.
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask, bool queryTriggers);
  // Colliders touching a sphere.
  std::vector<Collider*> OverlapSphere(const vec3& center, float radius, int layerMask, bool queryTriggers);
  // Brings Bullet up to date with every transform (done before each query):
  // the colliders whose transforms moved since the last sync, or all of them
  // when colliders, bodies or their settings changed. (Shape fields are read
  // at every fixed step.)
  void SyncTransforms();
  // Called by a registered collider whose transform moved.
  void MarkMoved(Collider& c);
  // Bumped whenever a collider appears, goes, is rebuilt or moved by anything
  // but its own mover: while it stays the same, a resting mover overlaps nothing new.
  uint64_t worldChanges() const { return worldChanges_; }

  vec3 gravity() const;
  void SetGravity(const vec3& g);

  // Registered colliders: enabled, on active objects.
  const std::vector<Collider*>& colliders() const { return colliders_; }
  btDiscreteDynamicsWorld& world();
  Engine& engine() { return engine_; }
  long long stepCount() const { return steps_; }

  // Called by colliders as they are switched on and off.
  void Register(Collider* c);
  void Unregister(Collider* c);
  void Register(Rigidbody* rb);
  void Unregister(Rigidbody* rb);

 private:
  void MarkObjectDirty(GameObject* obj);
  void SyncAll();
  void SyncMoved();
  static bool SpecMayDiffer(const Collider& c, const ColliderBody* b);
  static bool Unchanged(const Collider& c);
  void Sync(Collider& c);
  void Rebuild(Collider& c);
  void PushDynamicPoses();
  static void NotifyMouseDown(Collider& c, Engine& engine);

  Engine& engine_;
  std::unique_ptr<PhysicsWorldParts> parts_;
  std::unique_ptr<TriggerTracker> triggers_;
  std::vector<Collider*> colliders_;  // in registration order
  std::vector<Collider*> moved_;      // marked moved since the last sync
  uint64_t registrations_ = 0;
  std::vector<Rigidbody*> bodies_;
  long long steps_ = 0;
  bool structureDirty_ = true;  // colliders or bodies came, went or changed kind
  uint64_t worldChanges_ = 0;
};

}  // namespace bh
