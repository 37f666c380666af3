#include "state/TypedEvent.h"

#include <algorithm>

void TypedEvent::RemoveListener(const Listener& l) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& x) { return x.Same(l); });
  if (it != listeners_.end()) listeners_.erase(it);
}

void TypedEvent::Invoke(const std::any& data) const {
  // A listener may subscribe or unsubscribe while the event runs: call a snapshot.
  const std::vector<Listener> now = listeners_;
  for (const Listener& l : now)
    if (l.Live()) l.call(data);
}
