#pragma once
#include <functional>
#include <string>

#include "platform/core/Coroutine.h"

namespace bh {
class Component;
}  // namespace bh

// Optional extra steps of a scene change: before and after the overlay.
struct SceneChangeSteps {
  std::function<void()> before;
  std::function<void()> after;
};

// The one scene-change procedure: loading overlay, 2 s of game time, load by
// name. Runs as a timed sequence on the component that starts it, so it ends
// with that component.
class SceneChange {
 public:
  static constexpr double kWaitSeconds = 2;
  static constexpr const char* kClickSound = "Sounds/Standart/click";

  // Starts the change on owner. Returns the sequence id.
  static long long _LoadScene(bh::Component& owner, const std::string& name, SceneChangeSteps steps = {});
  // The sequence itself, for callers that await it inside their own.
  static bh::Coroutine Run(std::string name, SceneChangeSteps steps = {});

  // Variants: click sound at the owner's position first (win screen);
  // empty the backpack first (caught-bots counter).
  static SceneChangeSteps ClickFirst(bh::Component& owner);
  static SceneChangeSteps EmptyBackpackFirst();
  // Runs fn after the overlay is up (an interstitial request).
  static SceneChangeSteps After(std::function<void()> fn);
};
