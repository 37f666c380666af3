#pragma once

namespace bh {

// The engine clock. Scaled values stop while timeScale is 0.
struct Time {
  float deltaTime = 0;          // scaled step of this frame (fixedDeltaTime inside FixedUpdate)
  float unscaledDeltaTime = 0;
  double time = 0;              // scaled seconds since start
  double unscaledTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f; // 50 Hz
  double fixedTime = 0;
  long long frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace bh
