#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

// The life-lost window: the count before the loss, then the broken heart, the
// new count and the OK button.
class CanvasLifeMinus : public bh::Component {
 public:
  bh::Ref<bh::GameObject> _Heart;
  bh::Ref<bh::GameObject> _HeartDestroy;
  bh::Ref<bh::GameObject> _ButtonOk;
  bh::Ref<bh::Text> _Text;

  static constexpr float kRevealDelay = 2;

  void Start() override;
  void Update() override;
  void _CloseWindow();

 private:
  bh::Coroutine Reveal();
  void ShowCount(int value);
};
