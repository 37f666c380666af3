#pragma once
#include <memory>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Time.h"

namespace bh {

class Component;

struct SequenceEntry {
  long long id = 0;
  Component* owner = nullptr;
  std::size_t ownerSlot = 0;  // index in owner->sequences_, for O(1) removal
  SequenceState state;
  Coroutine root;
  bool cancelled = false;
  bool running = false;
};

// Runs the timed sequences of every component. A sequence belongs to its
// component: it is dropped, never resumed, once the owner is destroyed or its
// object deactivated.
class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();

  long long Start(Component& owner, Coroutine seq);
  void Stop(long long id);
  void StopAll(Component& owner);
  // Resumes every sequence whose wait is over (frame step 6).
  void Tick();
  std::size_t count() const { return entries_.size(); }
  const Time& time() const { return time_; }
  // The scheduler of the running engine, for awaiters.
  static Scheduler* current;
  long long frame() const { return time_.frameCount; }

 private:
  bool Due(const SequenceEntry& e) const;
  void Resume(SequenceEntry& e);
  void Finish(SequenceEntry& e);
  void Detach(SequenceEntry& e);
  const Time& time_;
  std::vector<std::unique_ptr<SequenceEntry>> entries_;
  long long nextId_ = 1;
  bool ticking_ = false;
};

}  // namespace bh
