#pragma once

namespace bh {
class Engine;
}  // namespace bh

// What the command line decides for the game: the device class and the
// language override. Applied once by the launcher, before the first scene.
class StartOptions {
 public:
  static constexpr const char* kDesktop = "desktop";
  static void Apply(bh::Engine& engine);
};
