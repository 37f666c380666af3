#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bh {
class Image;
class Text;
}  // namespace bh

// A timed screen message or speech bubble. Its text comes from the shared
// _SendText slot when it starts; after _TimeLeft seconds it leaves.
class Message : public bh::Component {
 public:
  static inline std::string _SendText;

  bh::Ref<bh::Text> _textTmp;
  bool _SmoothDestroy = true;
  bh::Ref<bh::Image> _Ico;
  float _TimeLeft = 0;
  // Values of _State: showing, then leaving once its time is up.
  enum : int { kShowing = 0, kLeaving = 1 };
  int _State = kShowing;

  // Interface units per second that a leaving message floats up.
  static constexpr float kRiseSpeed = 300;
  static constexpr double kLeaveSeconds = 1;

  // Puts text in the slot, instantiates the template and sets its time.
  // Null (with a log line) when the template has no Message.
  static bh::GameObject* _Spawn(const std::string& templatePath, const std::string& text, float time);

  void Start() override;
  void Update() override;

 private:
  bh::Coroutine _Leave();
  void Remove();
};
