#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

// The blood overlay after a hit; removes itself after its timer.
class CanvasBlood : public bh::Component {
 public:
  bh::Ref<bh::GameObject> _imageBlood;
  float _timerLeft = 3;

  void Start() override;
  void Update() override;
};
