#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Pays the reward of a watched video, by the reward number the offer set.
class GiftNolli : public bh::Component {
 public:
  static inline bh::Ref<GiftNolli> instance;
  static constexpr const char* kCoinIcon = "Textures/UI/coins";
  static constexpr float kMessageSeconds = 10;

  void Start() override;
  void _GetReward();
};
