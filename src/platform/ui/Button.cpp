#include "platform/ui/Button.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"

namespace bh {

BH_COMPONENT(Button) {
  r.Inherit<Selectable>();
  r.Field("onClick", &Button::onClick);
}

void Button::Click() {
  // Copies: a handler may destroy this button or change its lists.
  auto bindings = onClick;
  auto fns = listeners;
  for (const MethodBinding& b : bindings) b.Invoke();
  for (auto& fn : fns) Log::Guarded("a button listener", fn);
}

}  // namespace bh
