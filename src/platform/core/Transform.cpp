/*
 * Keeps the tree of local poses and derives world poses by walking up through the parents on each
 * call; no world value is cached here. World setters convert into the parent's space and go
 * through the local setters. Each node also counts the watchers on itself and below, so a move
 * notifies only branches that have some. Whatever links or unlinks a node must therefore adjust
 * its ancestors' counts as well.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace bh {

Transform::~Transform() {
  // Children are not destroyed, only cut loose as roots with their local values unchanged.
  for (Transform* c : children_) {
    c->parent_ = nullptr;
    if (c->watchedHereAndBelow_) c->TellMoved();  // its world pose is now its local one
  }
  if (parent_) {
    parent_->CountWatches(-int64_t(watchedHereAndBelow_));
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
  }
}

glm::mat4 Transform::localToWorld() const {
  // Scale applies first, then rotation, then translation.
  glm::mat4 m = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                glm::scale(glm::mat4(1), localScale_);
  return parent_ ? parent_->localToWorld() * m : m;
}

vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

quat Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const vec3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const quat& r) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r);
}

void Transform::SetPositionAndRotation(const vec3& p, const quat& r) {
  SetPosition(p);
  SetRotation(r);
}

vec3 Transform::TransformPoint(const vec3& p) const {
  return vec3(localToWorld() * glm::vec4(p, 1));
}

vec3 Transform::InverseTransformPoint(const vec3& p) const {
  return vec3(worldToLocal() * glm::vec4(p, 1));
}

void Transform::Translate(const vec3& d, bool worldSpace) {
  // A local offset is turned by the rotation but not scaled.
  SetPosition(position() + (worldSpace ? d : rotation() * d));
}

void Transform::Rotate(const vec3& e, bool worldSpace) {
  quat q = EulerDeg(e);
  // Multiplying on the left turns about world axes, on the right about the transform's own.
  if (worldSpace) SetRotation(q * rotation());
  else SetLocalRotation(localRotation_ * q);
}

void Transform::LookAt(const vec3& target, const vec3& up) {
  vec3 d = target - position();
  // A target at the same spot gives no direction, so the rotation stays.
  if (glm::length(d) > 1e-6f) SetRotation(LookRotation(d, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // A parent from its own subtree would close a loop, and the walks up the tree would never end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  // Read the world pose while the old parent is still linked; afterwards it could not be
  // recovered.
  vec3 wp = position();
  quat wr = rotation();
  vec3 ws = lossyScale();
  if (parent_) {
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    parent_->CountWatches(-int64_t(watchedHereAndBelow_));
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    parent_->CountWatches(int64_t(watchedHereAndBelow_));
  }
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    vec3 ps = parent_ ? parent_->lossyScale() : vec3(1);
    // A world scale of 2 under a parent scale of 4 gives 0.5. An axis where the parent's scale is
    // 0 takes the world value undivided.
    localScale_ = vec3(ps.x ? ws.x / ps.x : ws.x, ps.y ? ws.y / ps.y : ws.y, ps.z ? ws.z / ps.z : ws.z);
  }
  Changed();
  owner_->OnParentChanged();
}

// Matches one name per level, starting at the children. Siblings may share a name: if the rest of
// the path fails under one, the next is tried.
Transform* Transform::Find(const std::string& path) const {
  auto slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->owner_->name() != head) continue;
    if (slash == std::string::npos) return c;
    if (Transform* r = c->Find(path.substr(slash + 1))) return r;
  }
  return nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::Watch(TransformWatcher* w) {
  watchers_.push_back(w);
  CountWatches(1);
}

// Removes one registration per call, so a watcher added twice must be removed twice. An unknown
// one leaves the counts alone.
void Transform::Unwatch(TransformWatcher* w) {
  auto it = std::find(watchers_.begin(), watchers_.end(), w);
  if (it == watchers_.end()) return;
  watchers_.erase(it);
  CountWatches(-1);
}

void Transform::CountWatches(int64_t n) {
  // Unsigned wrap-around makes adding a converted -1 subtract 1.
  for (Transform* t = this; t; t = t->parent_) t->watchedHereAndBelow_ += uint64_t(n);
}

// Down the branches that hold watchers only.
void Transform::TellMoved() {
  // A watcher must not call Watch or Unwatch on this transform from TransformMoved, as that would
  // change the list being iterated.
  for (TransformWatcher* w : watchers_) w->TransformMoved();
  for (Transform* c : children_)
    if (c->watchedHereAndBelow_) c->TellMoved();
}

// The highest local version from here up to the root, so an ancestor's change shows without
// touching its descendants.
uint64_t Transform::version() const {
  uint64_t v = localVersion_;
  for (const Transform* t = parent_; t; t = t->parent_) v = std::max(v, t->localVersion_);
  return v;
}

}  // namespace bh
