#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

// The win screen: one more level, saved at once, with the coins and the time
// of the match; OK goes back to the main menu.
class ControllerSceneWin : public bh::Component {
 public:
  bh::Ref<bh::GameObject> _Canvas;
  bh::Ref<bh::Text> _CoinsValue;
  bh::Ref<bh::Text> _TimeGameValue;

  static constexpr double kRevealDelay = 5;

  void Start() override;
  void _ClickOk();
  // Pausing, focus changes and silence change nothing here: the level was
  // saved once when the scene opened.
  void OnApplicationFocus(bool) override {}
  void OnApplicationPause(bool) override {}
  void Silence(bool) {}
  void _LoadScene(const std::string& name);

  // "+" and the coin difference, a negative one included ("+-5").
  static std::string CoinsText(long long gained);

 private:
  bh::Coroutine _ShowUI();
};
