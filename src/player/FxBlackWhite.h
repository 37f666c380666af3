#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Image.h"

// The fade overlay: fades out from opaque, then removes itself.
class FxBlackWhite : public bh::Component {
 public:
  float Alpha = 1;
  float TimerLeft = 1;
  bh::Ref<bh::Image> image;

  void Update() override;
};
