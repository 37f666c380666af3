#pragma once
#include <cstdint>

#include "platform/core/Component.h"

// The bootstrap of a match scene: resets the per-match values, adds the
// global state and builds the standard match objects from templates.
class LoadGame : public bh::Component {
 public:
  static inline float _TimeGame = 0;
  static inline int32_t _StartMoney = 0;

  // In the order they are instantiated.
  static constexpr const char* kTemplates[] = {
      "Engine/LoadWorld/EventSystem", "Engine/LoadWorld/CanvasControll", "Engine/LoadWorld/CanvasMain",
      "Engine/LoadWorld/MyPlayer", "UI/CanvasFxBlackWhite"};
  static constexpr int kCanvasMainIndex = 2;

  void Start() override;
  void Update() override;
};
