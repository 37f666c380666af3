#pragma once
#include <string>

#include "platform/core/Component.h"

class SkinsShop;

// A zone in a level that opens the skins shop when the player walks in.
class ShopTrigger : public bh::Component {
 public:
  static constexpr const char* kShopPath = "Skins/UI/PanelSkins";

  std::string _path = "Skins/Players/";
  bool _SetupBody = false;
  bool _SetupLegs = false;
  bool _SetupFull = false;
  bh::Ref<SkinsShop> _store;

  void OnTriggerEnter(bh::Collider& other) override;
};
