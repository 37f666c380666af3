#pragma once

namespace bh {
class Component;
}  // namespace bh

// The button click of menus and panels, played at the pressing component's
// position by the scene's template loader.
class ClickSound {
 public:
  static constexpr const char* kPath = "Sounds/Standart/click";

  // Spawned through PrefabS._LoadAsync.
  static void Play(const bh::Component& at);
  // Run as PrefabS.AsyncLoadResources on the loader itself (the main menu's way).
  static void PlayOnLoader(const bh::Component& at);
};
