#pragma once
#include <memory>
#include <string>

namespace bh {

// Base of everything a Ref can point at. The life token is shared with every
// Ref; it is cleared when the object goes away, so stale handles read empty.
class Object {
 public:
  Object() : life_(std::make_shared<Object*>(this)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { *life_ = nullptr; }

  const std::shared_ptr<Object*>& LifeToken() const { return life_; }
  // Destroy() was called; the object still exists until the end of the frame.
  bool IsDestroying() const { return destroying_; }

 protected:
  friend class Engine;
  friend class GameObject;
  bool destroying_ = false;

 private:
  std::shared_ptr<Object*> life_;
};

}  // namespace bh
