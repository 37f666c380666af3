#pragma once
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

// Lets a screen's panel show at once and its 3D backdrop fade in behind it: the
// first frame draws no world (its shaders and first rasterising cost a software
// renderer a few hundred ms), the next draws it under an opaque veil, then this
// object's image fades to its own colour over _Seconds.
class BackdropReveal : public bh::Component {
 public:
  float _Seconds = 0.4f;

  void Awake() override;
  void OnDisable() override;

 private:
  bh::Coroutine Reveal();
  void Finish();

  bh::Ref<bh::Camera> camera_;
  bh::Ref<bh::Image> veil_;
  float veilAlpha_ = 1;
};
