#pragma once
// Gives a running headless engine input one frame at a time, through the
// engine's own input script, and writes every line it gave as a script that
// fires each one at the same frame when the binary replays it.
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace bh::test {

class ScriptRecorder {
 public:
  ScriptRecorder(Engine& engine, float dt) : engine_(engine), dt_(dt) {}
  // The frame just run fired the script's last line so far (a replayed
  // script's end); later lines count their delay from it.
  void MarkFired() { lastFire_ = engine_.time().frameCount; }
  // A script event ("key down W", "mouse move by 12 0") for the next frame.
  void Give(const std::string& event) { queued_.push_back(event); }
  // Runs one frame with the queued events.
  void Step();
  // Lines for the replay after the recorded ones (delays as written).
  void Append(const std::string& lines) { text_ += lines; }
  const std::string& text() const { return text_; }

 private:
  Engine& engine_;
  float dt_;
  long long lastFire_ = 0;
  std::vector<std::string> queued_;
  std::string text_;
};

}  // namespace bh::test
