#pragma once
#include <unordered_map>
#include <vector>

#include <btBulletCollisionCommon.h>

namespace bh {

// The last exact contact answer for each trigger and collider whose bounding
// boxes meet, kept while neither has moved or changed shape since: items lying
// on a floor and doors in their walls are not re-tested every fixed step.
class TriggerContactCache {
 public:
  // The answer for the pair when both are as they were at its last test; else
  // null, and the pair is taken as a fresh test at the current poses (outside
  // until Touch). Either way the pair counts as met in this pass.
  const bool* Known(const btCollisionObject* trigger, const btCollisionObject* other);
  // Starts the trigger's pass (its pose is taken once for all its pairs).
  void BeginPass(const btCollisionObject* trigger);
  // The fresh test found the pair in contact.
  void Touch(const btCollisionObject* trigger, const btCollisionObject* other);
  // Ends the trigger's pass: pairs it did not meet no longer overlap at all.
  void EndPass(const btCollisionObject* trigger);
  // The object left the world.
  void Forget(const btCollisionObject* o);

 private:
  struct Pose {
    btTransform transform;
    btVector3 aabbMin, aabbMax;
    const btCollisionShape* shape = nullptr;
    bool operator==(const Pose& o) const;
    // The object is still where and what it was (compared in place, no copy).
    bool Same(const btCollisionObject* o) const;
  };
  struct Pair {
    const btCollisionObject* other;
    Pose trigger, pose;
    bool inside = false;
    bool met = false;
  };
  struct Pairs {
    std::vector<Pair> list;
    std::size_t next = 0;  // where the next lookup starts: a pass meets the pairs in much the same order
  };
  static Pose PoseOf(const btCollisionObject* o);
  Pair* Find(const btCollisionObject* trigger, const btCollisionObject* other);

  std::unordered_map<const btCollisionObject*, Pairs> pairs_;
  const btCollisionObject* passTrigger_ = nullptr;
  Pose passPose_;
};

}  // namespace bh
