#pragma once
#include <functional>
#include <string>
#include <vector>

namespace bh {

// Process-wide (class-level) fields outlive every scene. Each owner registers
// them beside their definitions; ResetAll puts every one back to the value it
// had at program start (a fresh "process" for tests and tools).
//
//   BH_SHARED_STATE(StaticS) { r.Field(StaticS::_Money).Field(StaticS::_Lifes); }
//
// Field() copies the start value when the registration runs, which is after the
// field's own initialisation (the owner's header comes first in that file).
class SharedState {
 public:
  class Builder {
   public:
    template <class T>
    Builder& Field(T& field) {
      resets_.push_back([&field, start = field] { field = start; });
      return *this;
    }
    // For fields that cannot be copied (open files): how to put them back.
    Builder& Reset(std::function<void()> fn) {
      resets_.push_back(std::move(fn));
      return *this;
    }

   private:
    friend class SharedState;
    std::vector<std::function<void()>> resets_;
  };

  static void Register(const char* owner, void (*describe)(Builder&));
  static void ResetAll();
  // Owners in registration order (diagnostics and tests).
  static std::vector<std::string> Owners();
};

#define BH_SHARED_STATE(Owner)                                                                   \
  static void bh_shared_state_##Owner(::bh::SharedState::Builder& r);                            \
  static const bool bh_shared_state_registered_##Owner =                                         \
      (::bh::SharedState::Register(#Owner, &bh_shared_state_##Owner), true);                     \
  static void bh_shared_state_##Owner([[maybe_unused]] ::bh::SharedState::Builder& r)

}  // namespace bh
