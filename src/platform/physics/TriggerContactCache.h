#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <btBulletCollisionCommon.h>

namespace bh {

// The last exact contact answer for each trigger and collider whose bounding
// boxes meet, kept while neither has moved or changed shape since: items lying
// on a floor and doors in their walls are not re-tested every fixed step.
// Bodies are compared by their pose stamps (ColliderBody::poseStamp).
class TriggerContactCache {
 public:
  // The answer for the pair when both are as they were at its last test; else
  // null, and the pair is taken as a fresh test at the current poses (outside
  // until Touch). Either way the pair counts as met in this pass.
  const bool* Known(const btCollisionObject* trigger, const btCollisionObject* other);
  // Starts the trigger's pass (its stamp and pairs are looked up once for all).
  void BeginPass(const btCollisionObject* trigger);
  // The fresh test found the pair in contact.
  void Touch(const btCollisionObject* trigger, const btCollisionObject* other);
  // Ends the trigger's pass: pairs it did not meet no longer overlap at all.
  void EndPass(const btCollisionObject* trigger);
  // The object left the world.
  void Forget(const btCollisionObject* o);

 private:
  struct Pair {
    const btCollisionObject* other;
    uint64_t triggerStamp, otherStamp;  // at the last test; 0 matches nothing
    bool inside = false;
    bool met = false;
  };
  struct Pairs {
    std::vector<Pair> list;
    std::size_t next = 0;  // where the next lookup starts: a pass meets the pairs in much the same order
  };
  Pairs* PairsOf(const btCollisionObject* trigger);
  static Pair* Find(Pairs& ps, const btCollisionObject* other);

  std::unordered_map<const btCollisionObject*, Pairs> pairs_;
  const btCollisionObject* passTrigger_ = nullptr;
  Pairs* passPairs_ = nullptr;
  uint64_t passStamp_ = 0;
};

}  // namespace bh
