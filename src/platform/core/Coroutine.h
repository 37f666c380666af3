#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace bh {

class Component;

// What a suspended sequence is waiting for. Owned by the scheduler entry and
// shared by every nested frame of that sequence.
struct SequenceState {
  enum class WaitKind { None, Seconds, UnscaledSeconds, NextFrame, Until };
  WaitKind kind = WaitKind::None;
  double until = 0;                    // game time (or unscaled time) to resume at
  long long frame = 0;                 // frame the wait began in
  std::function<bool()> predicate;
  std::coroutine_handle<> leaf;        // innermost suspended frame
  bool done = false;
  std::exception_ptr error;
};

// A timed sequence: `Coroutine Seq() { co_await Wait(2); ... }`.
// Started by Component::StartCoroutine; may also be awaited by another sequence.
class Coroutine {
 public:
  struct promise_type {
    SequenceState* state = nullptr;
    std::coroutine_handle<> continuation;
    Coroutine get_return_object() {
      return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.continuation) return p.continuation;
        if (p.state) p.state->done = true;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {
      // The whole sequence ends; the scheduler logs it.
      if (state) state->error = std::current_exception();
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : h_(h) {}
  Coroutine(Coroutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) { Reset(); h_ = std::exchange(o.h_, {}); }
    return *this;
  }
  ~Coroutine() { Reset(); }

  Handle handle() const { return h_; }
  Handle Release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

  // Awaiting a nested sequence runs it and resumes the caller when it ends.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
    h_.promise().continuation = parent;
    h_.promise().state = parent.promise().state;
    return h_;
  }
  void await_resume() const {
    if (h_ && h_.promise().state && h_.promise().state->error)
      std::rethrow_exception(h_.promise().state->error);
  }

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// Awaitables. Waits are in scaled game time unless named otherwise.
struct WaitAwaiter {
  SequenceState::WaitKind kind;
  double seconds = 0;
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Coroutine::promise_type> h);
  void await_resume() const noexcept {}
};

WaitAwaiter Wait(double seconds);
WaitAwaiter WaitUnscaled(double seconds);
WaitAwaiter NextFrame();
WaitAwaiter WaitUntil(std::function<bool()> predicate);

}  // namespace bh
