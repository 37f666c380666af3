#pragma once
#include "platform/ads/FullScreenAd.h"

namespace bh {

// A full-screen ad with a close button after a short countdown.
class InterstitialAd : public FullScreenAd {
 public:
  InterstitialAd(AdNetwork& network, std::string blockId) : FullScreenAd(network, std::move(blockId)) {}
  const char* kindName() const override { return "interstitial"; }
};

}  // namespace bh
