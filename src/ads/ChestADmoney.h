#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CanvasReward;

// A chest in the world that offers coins for a rewarded video when the
// player walks into it.
class ChestADmoney : public bh::Component {
 public:
  static constexpr const char* kPanelPath = "UI/CanvasReward";

  bh::Ref<CanvasReward> _messageReward;

  void OnTriggerEnter(bh::Collider& other) override;

 private:
  void OpenOffer();
};
