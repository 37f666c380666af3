#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bh {
class Text;
}  // namespace bh

// Shows "Level: N" shortly after the scene starts (the text table needs a moment).
class Level : public bh::Component {
 public:
  static constexpr int kTextLevel = 8;
  static constexpr double kDelay = 0.3;
  bh::Ref<bh::Text> _textValue;

  void Start() override;

 private:
  bh::Coroutine Fill();
};
