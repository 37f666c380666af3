/*
 * Coroutines are run here piece by piece across frames. Start runs a sequence to its first wait,
 * where await_suspend stores in the SequenceState which handle to resume and under what condition;
 * Tick later tests that with Due and continues it through Resume. A finished or stopped entry is
 * only marked cancelled and unlinked from its owner, and Tick frees it at the end of a pass.
 * Awaiters read the clock through `current`, so it must be set while a coroutine body runs.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace bh {

Scheduler* Scheduler::current = nullptr;

namespace {
SequenceState* StateOf(std::coroutine_handle<Coroutine::promise_type> h) { return h.promise().state; }
}  // namespace

void WaitAwaiter::await_suspend(std::coroutine_handle<Coroutine::promise_type> h) {
  SequenceState* s = StateOf(h);
  if (!s) return;
  const Time& t = Scheduler::current->time();
  // The handle that suspended is kept, so Resume continues exactly at this wait.
  s->leaf = h;
  s->kind = kind;
  s->frame = t.frameCount;
  s->predicate = std::move(predicate);
  // A deadline on the scaled clock: Wait(0.5) at time 2.0 is due at 2.5, and later still if
  // timeScale drops.
  if (kind == SequenceState::WaitKind::Seconds) s->until = t.time + seconds;
  if (kind == SequenceState::WaitKind::UnscaledSeconds) s->until = t.unscaledTime + seconds;
}

WaitAwaiter Wait(double seconds) { return {SequenceState::WaitKind::Seconds, seconds, {}}; }
WaitAwaiter WaitUnscaled(double seconds) { return {SequenceState::WaitKind::UnscaledSeconds, seconds, {}}; }
WaitAwaiter NextFrame() { return {SequenceState::WaitKind::NextFrame, 0, {}}; }
WaitAwaiter WaitUntil(std::function<bool()> p) { return {SequenceState::WaitKind::Until, 0, std::move(p)}; }

Scheduler::~Scheduler() {
  // Components must not keep pointers to entries that are about to be freed.
  for (auto& e : entries_) Detach(*e);
}

long long Scheduler::Start(Component& owner, Coroutine seq) {
  // An empty coroutine gets id 0, which no entry has because ids start at 1.
  if (!seq) return 0;
  auto e = std::make_unique<SequenceEntry>();
  e->id = nextId_++;
  e->owner = &owner;
  e->root = std::move(seq);
  e->root.handle().promise().state = &e->state;
  e->state.leaf = e->root.handle();
  SequenceEntry* raw = e.get();
  entries_.push_back(std::move(e));
  raw->ownerSlot = owner.sequences_.size();
  owner.sequences_.push_back(raw);
  long long id = raw->id;
  Resume(*raw);  // runs to its first wait, like any call
  return id;
}

void Scheduler::Detach(SequenceEntry& e) {
  if (!e.owner) return;
  auto& v = e.owner->sequences_;
  // Swap with the last and pop: detaching a from [a, b, c] leaves [c, b], and c's ownerSlot
  // becomes 0.
  if (e.ownerSlot < v.size() && v[e.ownerSlot] == &e) {
    v[e.ownerSlot] = v.back();
    v[e.ownerSlot]->ownerSlot = e.ownerSlot;
    v.pop_back();
  }
  e.owner = nullptr;
}

void Scheduler::Stop(long long id) {
  for (auto& e : entries_)
    if (e->id == id && !e->cancelled) {
      // Only marked here, since a sequence may stop itself while its own frame is still executing.
      e->cancelled = true;
      Detach(*e);
    }
}

void Scheduler::StopAll(Component& owner) {
  // A copy, because Detach reorders and shrinks owner.sequences_ during the loop.
  auto seqs = owner.sequences_;
  for (SequenceEntry* e : seqs) {
    e->cancelled = true;
    Detach(*e);
  }
}

bool Scheduler::Due(const SequenceEntry& e) const {
  const SequenceState& s = e.state;
  switch (s.kind) {
    case SequenceState::WaitKind::None: return true;
    case SequenceState::WaitKind::NextFrame: return time_.frameCount > s.frame;
    // The frame test makes even Wait(0) last until a later frame; 1e-9 absorbs rounding in the
    // summed time.
    case SequenceState::WaitKind::Seconds: return time_.frameCount > s.frame && time_.time >= s.until - 1e-9;
    case SequenceState::WaitKind::UnscaledSeconds:
      return time_.frameCount > s.frame && time_.unscaledTime >= s.until - 1e-9;
    case SequenceState::WaitKind::Until: return s.predicate && s.predicate();
  }
  return false;
}

void Scheduler::Resume(SequenceEntry& e) {
  auto leaf = e.state.leaf;
  // Cleared before resuming, because the body may reach its next wait inside resume() and fill
  // these again.
  e.state.kind = SequenceState::WaitKind::None;
  e.state.predicate = nullptr;
  e.running = true;
  // A running body can start another sequence, which nests a Resume; the outer value has to come
  // back afterwards.
  Scheduler* prev = current;
  current = this;
  leaf.resume();
  current = prev;
  e.running = false;
  if (e.state.done) Finish(e);
}

void Scheduler::Finish(SequenceEntry& e) {
  if (e.state.error) {
    // The label reads e.owner, so Detach has to come after this.
    Log::Guarded([&] { return (e.owner ? e.owner->name() + "/" + e.owner->typeName() : std::string("?")) + " timed sequence"; },
                 [&] { std::rethrow_exception(e.state.error); });
  }
  e.cancelled = true;
  Detach(e);
}

void Scheduler::Tick() {
  // Sequences started during this tick wait for the next one.
  std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
    SequenceEntry& e = *entries_[i];
    if (e.cancelled || !e.owner) continue;
    // Destroy takes effect at the end of the frame; its sequences end now.
    if (e.owner->IsDestroying() || e.owner->gameObject()->IsDestroying()) {
      e.cancelled = true;
      Detach(e);
      continue;
    }
    bool due = false;
    try {
      due = Due(e);
    } catch (...) {
      // A predicate that throws ends its own sequence through the same path as a failing body.
      e.state.error = std::current_exception();
      Finish(e);
      continue;
    }
    if (due) Resume(e);
  }
  // Drop finished and cancelled ones that are not on the stack.
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const auto& e) { return e->cancelled && !e->running; }),
                 entries_.end());
}

}  // namespace bh
