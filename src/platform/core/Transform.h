#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"

namespace bh {

class GameObject;

// Told when a transform it watches moves in the world.
class TransformWatcher {
 public:
  // The transform or one above it changed, or it went under another parent.
  virtual void TransformMoved() = 0;

 protected:
  ~TransformWatcher() = default;
};

// Position, rotation and scale relative to a parent; world values are derived.
class Transform : public Object {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  ~Transform() override;

  GameObject* gameObject() const { return owner_; }

  const vec3& localPosition() const { return localPosition_; }
  const quat& localRotation() const { return localRotation_; }
  const vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const vec3& p) { localPosition_ = p; Changed(); }
  void SetLocalRotation(const quat& r) { localRotation_ = glm::normalize(r); Changed(); }
  void SetLocalScale(const vec3& s) { localScale_ = s; Changed(); }
  vec3 localEulerAngles() const { return ToEulerDeg(localRotation_); }
  void SetLocalEulerAngles(const vec3& e) { SetLocalRotation(EulerDeg(e)); }

  vec3 position() const;
  quat rotation() const;
  vec3 lossyScale() const;
  void SetPosition(const vec3& p);
  void SetRotation(const quat& r);
  vec3 eulerAngles() const { return ToEulerDeg(rotation()); }
  void SetEulerAngles(const vec3& e) { SetRotation(EulerDeg(e)); }
  void SetPositionAndRotation(const vec3& p, const quat& r);

  vec3 forward() const { return rotation() * kForward; }
  vec3 right() const { return rotation() * kRight; }
  vec3 up() const { return rotation() * kUp; }

  glm::mat4 localToWorld() const;
  glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
  vec3 TransformPoint(const vec3& p) const;
  vec3 InverseTransformPoint(const vec3& p) const;
  vec3 TransformDirection(const vec3& d) const { return rotation() * d; }
  vec3 InverseTransformDirection(const vec3& d) const { return glm::inverse(rotation()) * d; }

  void Translate(const vec3& d, bool worldSpace = false);
  void Rotate(const vec3& eulerDeg, bool worldSpace = false);
  void LookAt(const vec3& target, const vec3& up = kUp);

  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world pose; otherwise the local values stay.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(i); }
  // Direct child by name, or a path "a/b/c" of names.
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform* other) const;
  Transform* root();

  // Bumped on every change here or in an ancestor; lets services cache poses.
  uint64_t version() const;
  // Bumped on every change of any transform: nothing moved while it stays the same.
  static uint64_t changeCount() { return changeCounter_; }

  // Until it stops, the watcher hears of every move of this transform; a
  // service keeping copies of a few poses then need not look at the others.
  void Watch(TransformWatcher* w);
  void Unwatch(TransformWatcher* w);

 private:
  void Changed() {
    localVersion_ = ++changeCounter_;
    if (watchedHereAndBelow_) TellMoved();
  }
  void TellMoved();
  // Adds n to the watch count of this transform and of every ancestor.
  void CountWatches(int64_t n);
  static inline uint64_t changeCounter_ = 0;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  vec3 localPosition_{0};
  quat localRotation_{1, 0, 0, 0};
  vec3 localScale_{1};
  uint64_t localVersion_ = 0;
  std::vector<TransformWatcher*> watchers_;
  uint64_t watchedHereAndBelow_ = 0;  // watchers of this transform and of those below it
};

}  // namespace bh
