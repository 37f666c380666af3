#include "platform/ui/Button.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"

namespace bh {

BH_COMPONENT(Button) {
  Selectable::RegisterFields(r);
  r.Field("onClick", &Button::onClick);
}

void Button::Click() {
  // Copies: a handler may destroy this button or change its lists.
  auto bindings = onClick;
  auto fns = listeners;
  for (const MethodBinding& b : bindings) b.Invoke();
  for (auto& fn : fns) {
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Error(std::string("Exception in a button listener: ") + e.what());
    } catch (...) {
      Log::Error("Exception in a button listener");
    }
  }
}

}  // namespace bh
