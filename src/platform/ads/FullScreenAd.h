#pragma once
#include "platform/ads/Ad.h"

namespace bh {

// An ad that covers the screen and holds the game while it shows.
class FullScreenAd : public Ad {
 public:
  bool fullScreen() const override { return true; }
  // Seconds before the close button appears.
  virtual double closeDelay(double configured) const { return configured; }
  // Seconds of video that must play for a reward; 0 for no reward.
  virtual double rewardAfter(double configured) const { (void)configured; return 0; }

 protected:
  using Ad::Ad;
};

}  // namespace bh
