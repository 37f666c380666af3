#pragma once
#include <functional>
#include <vector>

#include "platform/core/MethodBinding.h"
#include "platform/ui/Selectable.h"

namespace bh {

// Calls its content bindings, then its code listeners, when tapped.
class Button : public Selectable {
 public:
  std::vector<MethodBinding> onClick;
  std::vector<std::function<void()>> listeners;

  void AddListener(std::function<void()> fn) { listeners.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners.clear(); }
  // Presses the button from code (as a tap does when interactable).
  void Click();

 protected:
  void OnTap(vec2) override { Click(); }
};

}  // namespace bh
