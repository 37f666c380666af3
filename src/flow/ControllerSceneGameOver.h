#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

// The game-over screen: its panel appears after a while, exit goes to the main menu.
class ControllerSceneGameOver : public bh::Component {
 public:
  bh::Ref<bh::GameObject> _Canvas;

  static constexpr double kRevealDelay = 5;

  void Start() override;
  void _ExitScene();
  void _LoadScene(const std::string& name);

 private:
  bh::Coroutine ShowCanvas();
};
