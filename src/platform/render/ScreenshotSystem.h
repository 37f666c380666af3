#pragma once
#include "platform/core/EngineSystem.h"

namespace bh {

class Engine;

// --screenshot FILE --at-frame N: after frame N has been drawn (by every
// system, so it comes last), writes the window to a PNG and quits.
class ScreenshotSystem : public EngineSystem {
 public:
  explicit ScreenshotSystem(Engine& engine) : engine_(engine) {}
  const char* systemName() const override { return "screenshot"; }
  void LateStep(float dt) override;
  void Render() override;

 private:
  bool Due() const;
  Engine& engine_;
  bool done_ = false;
};

}  // namespace bh
