#pragma once
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/TriggerContactCache.h"


namespace bh {

class Collider;
class Engine;

// Which colliders are inside which trigger, by exact shape contact (Bullet's
// ghost objects only compare bounding boxes). Calls OnTriggerEnter/Exit on the
// trigger's object and on the other collider's object.
class TriggerTracker {
 public:
  // Finds the overlaps of every trigger in `colliders`, then calls the hooks.
  void Update(btCollisionWorld& world, const std::vector<Collider*>& colliders, Engine& engine);
  // A collider left the world: forget it without calling Exit, so a trigger
  // switched off and on reports whatever is still inside it again.
  void Forget(Collider* c);

 private:
  struct Event {
    Ref<Collider> trigger, other;
    bool enter;
  };
  void GatherCandidates(btCollisionWorld& world);
  static std::vector<btCollisionObject*>& CandidatesOf(const btCollisionObject* trigger);
  // The colliders inside the trigger now (valid until the next call).
  const std::vector<Collider*>& Overlaps(btCollisionWorld& world, Collider& trigger);
  void Diff(Collider& trigger, const std::vector<Collider*>& found, std::vector<Event>& events);
  static void Dispatch(const Event& e, Engine& engine);
  static void Notify(Collider& target, Collider& other, bool enter, const Event& e, Engine& engine);

  std::unordered_map<Collider*, std::vector<Ref<Collider>>> inside_;
  TriggerContactCache contacts_;
  std::vector<Collider*> triggers_;  // this pass's, reused
  std::vector<Collider*> found_;     // reused from trigger to trigger
  std::vector<Collider*> now_;       // Diff's scratch lists
  std::vector<Ref<Collider>> next_;
  std::vector<Event> events_;
};

}  // namespace bh
