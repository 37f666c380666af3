#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"

namespace bh {
class TextMesh;
}  // namespace bh

// A timed world text that turns towards _rotateGameObject (the camera).
class Message3D : public bh::Component {
 public:
  bh::Ref<bh::TextMesh> _textMesh;
  float _TimerDestroy = 5;
  bh::Ref<bh::GameObject> _rotateGameObject;

  // Radians per second the text may turn.
  static constexpr float kTurnSpeed = 10;

  // Instantiates "UI3D/Message3D" under parent at local position and sets it up.
  static bh::GameObject* _Spawn(bh::GameObject* rotateGameObject, bh::Transform* parent, bh::vec3 position,
                                const std::string& text, float timerDestroy);

  void Update() override;
};
