#pragma once
#include "platform/core/Component.h"

// Stands in for animation events: calls ModelSounds._Step at each footfall
// (twice per walk cycle) while the model's animator plays a walk.
class FootstepEvents : public bh::Component {
 public:
  int stepsPerCycle = 2;

  void LateUpdate() override;

 private:
  int lastStep_ = -1;
};
