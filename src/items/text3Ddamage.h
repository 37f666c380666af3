#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bh {
class TextMesh;
}

// A floating damage number: turns to face the player, rises and is gone
// after _TimeLife seconds.
class text3Ddamage : public bh::Component {
 public:
  bh::Ref<bh::TextMesh> _LabelText;
  float _TimeLife = 1.0f;

  static constexpr float kTurnRadiansPerSecond = 10;
  static constexpr float kRiseSpeed = 2;

  void Start() override;
  void Update() override;
  void SetText(const std::string& text);
};
