#pragma once
#include "platform/ads/FullScreenAd.h"

namespace bh {

// Closable at any time; pays only when the video was watched to its end.
class RewardedAd : public FullScreenAd {
 public:
  RewardedAd(AdNetwork& network, std::string blockId) : FullScreenAd(network, std::move(blockId)) {}
  const char* kindName() const override { return "rewarded"; }
  double closeDelay(double) const override { return 0; }
  double rewardAfter(double configured) const override { return configured; }
};

}  // namespace bh
