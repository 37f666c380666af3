#pragma once
#include "platform/core/EngineSystem.h"

namespace bh {

class Engine;

// Steps every enabled Animator after LateUpdate (frame step 7), with or without a window.
class AnimationSystem : public EngineSystem {
 public:
  explicit AnimationSystem(Engine& engine) : engine_(engine) {}
  const char* systemName() const override { return "animation"; }
  void LateStep(float dt) override;

 private:
  Engine& engine_;
};

}  // namespace bh
