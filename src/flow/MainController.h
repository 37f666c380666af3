#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

// The main menu: play (into the lobby), the skins shop, the video channel and
// the privacy button that brings the consent screen back.
class MainController : public bh::Component {
 public:
  bh::Ref<bh::GameObject> _Canvas;
  bh::Ref<bh::GameObject> _shop;

  static constexpr double kRevealDelay = 4;
  static constexpr const char* kShopPath = "Skins/UI/PanelSkins";
  static constexpr const char* kRatePath = "UI/CanvasRate";

  void Start() override;
  void _Play();
  void _Shop();
  void _Youtube();
  void _Policy();
  void _LoadScene(const std::string& name);
};
