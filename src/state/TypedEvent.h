#pragma once
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

// A multicast event: listeners run in subscription order, a listener
// subscribed twice runs twice, and listeners whose owner is gone are skipped.
class TypedEvent {
 public:
  using Callback = std::function<void(const std::any& data)>;
  struct Listener {
    bh::Ref<bh::Object> owner;
    std::string id;  // tells listeners of one owner apart, for StopListening
    Callback call;
    bool owned = true;  // false: a free callback that guards itself

    bool Same(const Listener& o) const { return owned && owner.Get() == o.owner.Get() && id == o.id; }
    bool Live() const { return call && (!owned || owner); }
    // A listener calling a member function of a component or object.
    template <class C>
    static Listener Of(C* obj, void (C::*method)(const std::any&)) {
      return Listener{bh::Ref<bh::Object>(obj), IdOf(method), [obj, method](const std::any& d) { (obj->*method)(d); }};
    }
    static Listener Free(Callback fn) { return Listener{{}, "", std::move(fn), false}; }
    template <class M>
    static std::string IdOf(M method) {
      return std::string(reinterpret_cast<const char*>(&method), sizeof(method));
    }
  };

  void AddListener(Listener l) { listeners_.push_back(std::move(l)); }
  // Removes the first matching subscription.
  void RemoveListener(const Listener& l);
  void Invoke(const std::any& data) const;
  std::size_t count() const { return listeners_.size(); }

 private:
  std::vector<Listener> listeners_;
};
