#pragma once
#include <memory>
#include "platform/core/Object.h"

namespace bh {

// Non-owning handle that reads empty once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) { Reset(o.Get()); }

  void Reset(T* p = nullptr) {
    ptr_ = p;
    if (p) token_ = static_cast<const Object*>(p)->LifeToken();
    else token_.reset();
  }
  T* Get() const {
    auto t = token_.lock();
    return (t && *t) ? ptr_ : nullptr;
  }
  // The target as its base Object (null once destroyed): usable where T is
  // only declared.
  Object* GetObject() const {
    auto t = token_.lock();
    return t ? *t : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  Ref& operator=(T* p) { Reset(p); return *this; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<Object*> token_;
};

}  // namespace bh
