#pragma once
// A value slow to make (a sound device, the font configuration), made on a worker at launch beside
// the window and GL set-up and taken by its first user.
#include <functional>
#include <future>
#include <utility>

#include "platform/core/AppLauncher.h"
#include "platform/core/ThreadPriority.h"

namespace bh {

// Without a launch (tests), or once taken, Take makes the value on the spot.
// A value nobody took goes to `discard` before Main returns. Define one per
// value at namespace scope (it registers a launch task).
template <class T>
class LaunchPrefetch {
 public:
  using Wanted = std::function<bool(const Settings&, const LaunchOptions&)>;
  LaunchPrefetch(Wanted wanted, std::function<T()> make, std::function<void(T)> discard = {})
      : make_(std::move(make)), discard_(std::move(discard)) {
    AppLauncher::AddLaunchTask(
        [this, wanted = std::move(wanted)](const Settings& s, const LaunchOptions& o) {
          if (wanted(s, o)) pending_ = std::async(std::launch::async, [this] {
            ThreadPriority::Background();
            return make_();
          });
        },
        [this] {
          if (!pending_.valid()) return;
          T unused = pending_.get();
          if (discard_) discard_(std::move(unused));
        });
  }
  T Take() { return pending_.valid() ? pending_.get() : make_(); }

 private:
  std::function<T()> make_;
  std::function<void(T)> discard_;
  std::future<T> pending_;
};

}  // namespace bh
